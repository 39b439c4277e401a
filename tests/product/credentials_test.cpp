/*
 * Checks that scrambled credentials respect the size limits, are refused once changed, and can be
 * read back only with the key of the same user.
 */
#include "product/credentials.h"

#include <gmock/gmock.h>

#include "platform/text.h"
#include "product/registry.h"
#include "support/child_process.h"

namespace vtdb::test {
namespace {

// Gives this process a user hive of its own: other test programs rely on the real user's key.
class PrivateUser {
 public:
  // The key has to be opened before the override, since afterwards HKEY_CURRENT_USER no longer
  // leads to the real hive. The override holds for the whole process, but not for other processes.
  explicit PrivateUser(const std::wstring& name)
      : hive_(CreateRegSubKey(HKEY_CURRENT_USER, L"SOFTWARE\\Vantora\\Tests\\Users\\" + name)) {
    RegOverridePredefKey(HKEY_CURRENT_USER, hive_.get());
  }
  // The body of the destructor runs before hive_ closes its key, so the override is lifted while
  // the key is still open.
  ~PrivateUser() { RegOverridePredefKey(HKEY_CURRENT_USER, nullptr); }

 private:
  RegKey hive_;
};

TEST(CredentialsTest, TheLongestCredentialFitsEvenScrambledTwice) {
  const std::string plain = std::string(32, '\x83') + std::string(32, 'p');
  const std::string once = ScrambleCredential(plain, 256).value();
  const std::string twice = ScrambleCredential(once, 260).value();
  EXPECT_TRUE(std::all_of(twice.begin(), twice.end(), [](char c) { return c > ' ' && c <= '~'; }));
  // The limit has to exceed the text by one: 65 is enough for these 64 bytes, while a limit of 6
  // is too small for "secret".
  EXPECT_EQ(UnscrambleCredential(UnscrambleCredential(twice, 260).value(), 65), plain);
  EXPECT_NE(ScrambleCredential(plain, 256), once);
}

TEST(CredentialsTest, WhatDoesNotFitOrWasTamperedWithIsRefused) {
  EXPECT_EQ(ScrambleCredential("", 260), std::nullopt);
  EXPECT_EQ(ScrambleCredential(std::string(200, 'p'), 260), std::nullopt);

  const std::string good = ScrambleCredential("secret", 260).value();
  EXPECT_EQ(UnscrambleCredential(good, 6), std::nullopt);
  std::string changed = good;
  // Picks a letter that is sure to differ from the one already there.
  changed[40] = changed[40] == 'A' ? 'B' : 'A';
  for (const std::string& bad :
       {changed, good.substr(0, 40), std::string("secret"), std::string()}) {
    EXPECT_EQ(UnscrambleCredential(bad, 260), std::nullopt) << bad;
  }
}

CHILD_ROLE(Unscramble) { return UnscrambleCredential(ToUtf8(argument), 260) == "secret" ? 0 : 1; }

TEST(CredentialsTest, TheKeyIsTheUsersOwn) {
  const std::string scrambled = ScrambleCredential("secret", 260).value();
  // Another process of the same user can read the text, whereas this one no longer can once its
  // hive is replaced.
  EXPECT_EQ(ChildProcess(L"Unscramble", FromUtf8(scrambled)).Wait(), 0);

  const PrivateUser other(L"other");
  EXPECT_EQ(UnscrambleCredential(ScrambleCredential("mine", 260).value(), 260), "mine");
  EXPECT_EQ(UnscrambleCredential(scrambled, 260), std::nullopt);
}

}  // namespace
}  // namespace vtdb::test
