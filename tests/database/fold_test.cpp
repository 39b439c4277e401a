/*
 * Checks that text comparison, search words, the shipped template and SQL LIKE share one notion of
 * equal text. The first tests compare strings through CompareFolded alone, the template test reads
 * a file header from disk, and the LIKE test runs statements on a live connection. A change to the
 * fold therefore has to hold in the C++ comparison, in stored search words and in SQL together.
 */
#include "database/fold.h"

#include "database/statement.h"
#include "platform/bytes.h"
#include "platform/system_text.h"
#include "platform/text.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

TEST(FoldTest, TextsSortByTheirFoldedCodePoints) {
  // Each group is equal in itself and sorts before the next.
  const std::vector<std::vector<const wchar_t*>> groups = {
      {L""},
      {L" ", L"　", L"\t"},
      {L"Sofa", L"SOFA", L"ｓｏｆａ", L"ſofa", L"𝐒𝐨𝐟𝐚"},
      {L"sofa2"},
      {L"_", L"＿"},
      {L"¢", L"￠"},
      {L"É", L"é"},
      {L"µ", L"μ", L"Μ"},
      {L"ς", L"σ", L"Σ"},
      {L"ｱﾞ", L"ア゛", L"ア\u3099"},
      {L"ｶ", L"か"},
      {L"ｶﾝ", L"かん"},  // begins like ｶﾞ, but ン sorts after the mark
      {L"ｶﾞﾗｽ", L"がらす", L"ガラス"},
      {L"ﾊﾟ", L"ぱ"},
      {L"ｳﾞ", L"ゔ", L"ヴ"},
      {L"\xD800"},
      {L"\xD842\uFFFD"},  // begins with half of 𠮷
      {L"\uFFFD"},
      {L"𠮷"}};
  // Pairs are tried in both directions and against themselves. The expected value is exactly -1, 0
  // or 1: groups 2 and 5 give 0 - 1 = -1, and swapped they give 1.
  for (size_t i = 0; i < groups.size(); ++i) {
    for (size_t j = 0; j < groups.size(); ++j) {
      for (const wchar_t* a : groups[i]) {
        for (const wchar_t* b : groups[j])
          EXPECT_EQ(CompareFolded(a, b), (i > j) - (i < j)) << i << " " << j;
      }
    }
  }
}

TEST(FoldTest, EveryKanaEqualsItsHalfWidthForm) {
  // A voiced kana becomes two characters in half width, ガ turning into ｶﾞ, so strings of different
  // lengths must compare equal here.
  for (wchar_t kana = L'ァ'; kana <= L'ー'; ++kana) {
    if (kana == L'ヸ' || kana == L'ヹ') continue;  // their bases have no half-width form
    const std::wstring text(1, kana);
    EXPECT_EQ(CompareFolded(ToHalfWidth(text), text), 0) << std::hex << int{kana};
  }
}

std::wstring OfCodePoint(char32_t code) {
  // Values from 0xD800 to 0xDFFF also pass here as single units, so unpaired surrogates are among
  // the tested texts.
  if (code < 0x10000) return std::wstring(1, static_cast<wchar_t>(code));
  code -= 0x10000;
  // 𠮷 is 0x20BB7: less 0x10000 that leaves 0x10BB7, whose upper bits 0x42 give 0xD842 and whose
  // lower ten bits 0x3B7 give 0xDFB7.
  return {static_cast<wchar_t>(0xD800 + (code >> 10)),
          static_cast<wchar_t>(0xDC00 + (code & 0x3FF))};
}

// Whatever makes the search words, the system's mapping that the words were once made by or the
// library's own, a word folds as the text that it came from.
TEST(FoldTest, EveryCharacterFoldsAsItsSearchFormsAndItsSystemMappings) {
  std::vector<std::wstring> texts;
  for (char32_t code = 1; code <= 0x10FFFF; ++code) texts.push_back(OfCodePoint(code));
  // A sound mark changes the kana before it, which single characters cannot show. Pairs that do
  // not combine are included.
  for (wchar_t kana = 0xFF61; kana <= 0xFF9F; ++kana) {
    for (const wchar_t mark : {L'ﾞ', L'ﾟ'}) texts.push_back({kana, mark});
  }
  std::vector<std::string> misses;
  for (const std::wstring& text : texts) {
    for (const bool full_width : {false, true}) {
      const DWORD flags = LCMAP_KATAKANA | LCMAP_UPPERCASE | (full_width ? LCMAP_FULLWIDTH : 0);
      for (const std::wstring& word : {ToSearchForm(text, full_width), MapString(text, flags)}) {
        // The cap keeps a broken fold from flooding the report with a million lines.
        if (CompareFolded(word, text) != 0 && misses.size() < 20) {
          misses.push_back(ToUtf8(text) + " as " + ToUtf8(word));
        }
      }
    }
  }
  EXPECT_THAT(misses, testing::IsEmpty());
}

// Or every new catalogue would be reindexed when it is first opened.
TEST(FoldTest, TheTemplateIsIndexedUnderTheCurrentFold) {
  constexpr size_t kUserVersionOffset = 60;
  const std::string file = ReadFileText(BinFolder() + L"index2.mdb");
  // The version occupies bytes 60 to 63 of an SQLite header, so a short or missing file must stop
  // the test before they are read.
  ASSERT_GT(file.size(), kUserVersionOffset + 4);
  const ByteView header(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  EXPECT_EQ(BigEndian32(header, kUserVersionOffset), std::uint32_t{kFoldVersion});
}

TEST_F(DatabaseTest, LikeFoldsTheSameWay) {
  // With no b in the text, a matcher that went back to every earlier % would practically never
  // finish on this case.
  const std::wstring many_a(3000, L'a');
  // Only the ASCII % is a wildcard. The full-width ％ stands for a percent sign, so the pattern %０％
  // finds 100% but not 1000.
  const struct {
    std::wstring text;
    std::wstring pattern;
    int matches;
  } cases[] = {{L"大型ｿﾌｧ", L"%ソファ%", 1},
               {L"そふぁ", L"%ソファ%", 1},
               {L"Big Sofa", L"% ＳＯＦＡ", 1},
               {L"ｶﾞﾗｽ", L"_ラス", 1},
               {L"ｶﾞﾗｽ", L"%カ%", 0},
               {L"𠮷野", L"_野", 1},
               {L"Éé 𝐱", L"%ÉÉ X", 1},
               {L"100%", L"%０％", 1},
               {L"1000", L"%０％", 0},
               {L"aba", L"ab%ba", 0},
               {L"abcab", L"a%b%%b", 1},
               {L"", L"%%", 1},
               {L"ab", L"a", 0},
               {many_a, L"%a%a%a%a%a%a%a%a%a%a%b%", 0}};
  for (const auto& [text, pattern, matches] : cases) {
    Statement like(database.connection(), "SELECT ? LIKE ?", text, pattern);
    ASSERT_TRUE(like.Step());
    EXPECT_EQ(like.Int(0), matches) << pattern;
  }
  EXPECT_THAT(site.Query("SELECT NULL LIKE '%', 'a' LIKE NULL"), testing::ElementsAre("NULL|NULL"));
}

}  // namespace
}  // namespace vtdb::test
