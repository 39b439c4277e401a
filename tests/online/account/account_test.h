#pragma once

#include <string>
#include <vector>

#include "account_ids.h"
#include "online/account/system_services.h"
#include "platform/format.h"
#include "platform/text.h"
#include "product/credentials.h"
#include "product/registry.h"
#include "resource_ids.h"
#include "support/host_test.h"
#include "support/string_table.h"
#include "support/test_service.h"
#include "support/user.h"
#include "support/wait.h"

namespace vtdb::test {

inline constexpr wchar_t kEmail[] = L"hana+plans@example.com";
inline constexpr wchar_t kPassword[] = L"p&ss %41=鍵";

// A message box of the library's as ReadMessage() reads it, in the calling thread's language.
inline std::wstring LibraryMessage(int title_id, int text_id) {
  return LibraryText(title_id) + L": " + LibraryText(text_id);
}

inline std::wstring LoginFailed() { return LibraryMessage(IDS_ERROR, IDS_LOGIN_FAILED); }

// Returns once the dialog is gone, so that its owner has the answer before it is asked anything.
inline void Close(const Window& dialog, int button) {
  dialog.Click(button);
  if (!WaitUntil([&] { return !IsWindow(dialog.handle()); })) {
    throw std::runtime_error("a dialog does not close");
  }
}

// Closes the next message box, and returns "title: text".
inline std::wstring ReadMessage(User& user, int button = IDOK) {
  const Window box = user.NextDialog();
  std::wstring said = box.Title() + L": " + box.Message();
  Close(box, button);
  return said;
}

inline std::wstring Scrambled(const std::string& plain) {
  return FromUtf8(ScrambleCredential(plain, MAX_PATH).value());
}

inline std::wstring Unscrambled(const std::wstring& stored) {
  return FromUtf8(UnscrambleCredential(ToUtf8(stored), MAX_PATH).value_or("<unreadable>"));
}

// A host whose service knows one account.
class AccountTest : public HostTest {
 protected:
  AccountTest() { service.Call({"add_account", ToUtf8(kEmail), ToUtf8(kPassword)}); }

  // As an earlier process would have left it. The default is kPassword in code page 932.
  void SaveLogin(const std::wstring& stored_password = Scrambled("p&ss %41=\x8C\xAE")) const {
    site.SetRegistry(HKEY_CURRENT_USER, L"PVInfo", L"User", kEmail);
    site.SetRegistry(HKEY_CURRENT_USER, L"PVInfo", L"Password", stored_password);
    site.SetRegistry(HKEY_CURRENT_USER, L"PVInfo", L"Logined", 1);
  }

  bool IsMarkedLoggedIn() const {
    return ReadRegKeyDword(HKEY_CURRENT_USER, site.product_key(), L"PVInfo", L"Logined") == 1u;
  }

  void ExpectSilentLoginToFail() {
    const User user([](User& user) { EXPECT_EQ(ReadMessage(user), LoginFailed()); });
    EXPECT_EQ(API(VTDB_Login)(0), 0);
    EXPECT_FALSE(IsMarkedLoggedIn());
  }

  const TestService service{site};
};

// Gives this process an empty user hive for one scope. The browser's settings and the keys of the
// suite's other programs would otherwise be shared with the tests that run beside it.
class PrivateUserHive {
 public:
  explicit PrivateUserHive(const std::wstring& name) {
    const std::wstring path = L"SOFTWARE\\Vantora\\TestHives\\" + name;
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    HKEY root = nullptr;
    RegCreateKeyW(HKEY_CURRENT_USER, path.c_str(), &root);
    if (RegOverridePredefKey(HKEY_CURRENT_USER, RegKey(root).get()) != ERROR_SUCCESS || !root) {
      throw std::runtime_error("cannot replace the user's hive");
    }
  }
  ~PrivateUserHive() { RegOverridePredefKey(HKEY_CURRENT_USER, nullptr); }
};

class FakeSystem : public SystemServices {
 public:
  bool GoOnline() const override { return online; }

  std::wstring DetectAutoProxyUrl(Discovery method) const override {
    return method == Discovery::kDhcp ? dhcp_script : dns_script;
  }

  INT_PTR ShellOpen(HWND, const std::wstring& target, const wchar_t* parameters,
                    int) const override {
    opened.push_back(parameters ? target + L" " + parameters : target);
    return shell_result;
  }

  bool online = true;
  std::wstring dhcp_script;
  std::wstring dns_script;
  INT_PTR shell_result = 33;
  mutable std::vector<std::wstring> opened;
};

}  // namespace vtdb::test
