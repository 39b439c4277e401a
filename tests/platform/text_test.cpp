/*
 * Checks the conversion between UTF-8 and wide text, the reading and formatting of numbers, the
 * half-width forms, and the joining and splitting of paths.
 */
#include "platform/text.h"

#include <gmock/gmock.h>

#include <climits>

#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"

namespace vtdb::test {
namespace {

TEST(TextTest, Utf8RoundTripsAndDamageBecomesTheReplacementCharacter) {
  EXPECT_EQ(FromUtf8("aé椅𠮷"), L"aé椅𠮷");
  EXPECT_EQ(ToUtf8(L"aé椅𠮷"), "aé椅𠮷");
  EXPECT_EQ(ToUtf8(L"a\xD800z"), "a\uFFFDz");
  // Cut short, over-long, a surrogate, beyond Unicode.
  for (const char* bad : {"\xE6\xA4", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // Each bad sequence, two to four bytes long, becomes a single U+FFFD, and the z behind it
    // survives.
    EXPECT_EQ(FromUtf8(std::string(bad) + "z"), L"\uFFFDz");
  }
}

TEST(TextTest, NumbersAreReadLikeTheCLibrarysButNeverOverflow) {
  // Full-width digits do not count as digits, and a number out of range stops at INT_MAX or
  // INT_MIN.
  const std::pair<const wchar_t*, int> cases[] = {{L" -12x", -12},
                                                  {L"+7", 7},
                                                  {L"x1", 0},
                                                  {L"１２", 0},
                                                  {L"99999999999999999999999", INT_MAX},
                                                  {L"-99999999999", INT_MIN}};
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseLeadingInt(text), number) << text;
}

TEST(TextTest, FormatNeverReadsAnArgumentAsAFormat) {
  // As an unsigned 32-bit number, -2147467259 is 80004005 in hexadecimal. The "%s%d" passed as an
  // argument comes out unchanged.
  EXPECT_EQ(Format(L"%02d|%08lx|%s|100%%|%s", -5, -2147467259, L"%s%d"), L"-5|80004005|%s%d|100%|");
}

TEST(TextTest, HalfWidthSplitsVoicedKatakana) {
  EXPECT_EQ(ToHalfWidth(L"ＴＯＴＯ　ガパ椅あ"), L"TOTO ｶﾞﾊﾟ椅あ");
}

TEST(PathTest, JoinsWithOneBackslashAndSplitsAtTheLastDot) {
  EXPECT_EQ(JoinPath({L"C:\\D", L"\\PARTS\\01A\\", L"", L"B", L"c.v3d"}),
            L"C:\\D\\PARTS\\01A\\B\\c.v3d");
  // An empty piece adds nothing, so the next one keeps its leading backslash.
  EXPECT_EQ(JoinPath({L"", L"\\PARTS\\", L"A"}), L"\\PARTS\\A");
  EXPECT_EQ(SplitPath(L"C:\\v.1\\a.b.v3d").base, L"a.b");
  // The dot in the folder v.1 must not be taken for the start of an extension.
  EXPECT_EQ(SplitPath(L"C:\\v.1\\chair").extension, L"");
  EXPECT_EQ(SplitPath(L"C:chair.v3d").name, L"chair.v3d");
}

}  // namespace
}  // namespace vtdb::test
