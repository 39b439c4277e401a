#include "database/fold.h"

#include "database/statement.h"
#include "platform/system_text.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

TEST(FoldTest, TextsSortByTheirFoldedCodePoints) {
  // Each group is equal in itself and sorts before the next.
  const std::vector<std::vector<const wchar_t*>> groups = {
      {L""},
      {L" ", L"　"},
      {L"Sofa", L"SOFA", L"ｓｏｆａ"},
      {L"sofa2"},
      {L"_", L"＿"},
      {L"É"},
      {L"é"},
      {L"ｱﾞ", L"ア゛"},
      {L"ｶ", L"か"},
      {L"ｶﾝ", L"かん"},  // begins like ｶﾞ, but ン sorts after the mark
      {L"ｶﾞﾗｽ", L"がらす", L"ガラス"},
      {L"ﾊﾟ", L"ぱ"},
      {L"ｳﾞ", L"ゔ", L"ヴ"},
      {L"\xD800"},
      {L"\xD842\uFFFD"},  // begins with half of 𠮷
      {L"\uFFFD"},
      {L"𠮷"}};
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
  for (wchar_t kana = L'ァ'; kana <= L'ー'; ++kana) {
    if (kana == L'ヸ' || kana == L'ヹ') continue;  // their bases have no half-width form
    const std::wstring text(1, kana);
    EXPECT_EQ(CompareFolded(ToHalfWidth(text), text), 0) << std::hex << int{kana};
  }
}

TEST_F(DatabaseTest, LikeFoldsTheSameWay) {
  const std::wstring many_a(3000, L'a');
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
