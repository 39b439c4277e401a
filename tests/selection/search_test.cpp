#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"

namespace vtdb::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

class SearchTest : public SelectionFixture {
 protected:
  Texts Search(const std::wstring& words) {
    EXPECT_EQ(API(VTDB_SetFilter)(5, words.c_str()), 1);
    return Selected();
  }

  void ExpectFinds(const std::vector<std::pair<std::wstring, Texts>>& cases) {
    for (const auto& [words, expected] : cases) EXPECT_EQ(Search(words), expected) << ToUtf8(words);
  }
};

TEST_F(SearchTest, AJapaneseSearchIgnoresWidthCaseAndKana) {
  AddParts({{"1 Sofa"},
            {"2 ｿﾌｧﾍﾞｯﾄﾞ"},
            {"3 そふぁ"},
            {"4 東陶"},
            {"5 TOTO φ100"},
            {"6 浴室戸"},
            {"7 100% it''s"},
            {"8 丸椅子"}});
  dll.Init(site, kJapanese);
  ExpectFinds({{L"ｓＯfa", {"1 Sofa"}},
               {L"そふぁ", {"2 ｿﾌｧﾍﾞｯﾄﾞ", "3 そふぁ"}},
               {L"\u3000ベッド\u3000 \tｿﾌｧ", {"2 ｿﾌｧﾍﾞｯﾄﾞ"}},
               {L"toto", {"4 東陶", "5 TOTO φ100"}},
               {L"5 toto", {"5 TOTO φ100"}},
               {L"浴室どあ", {"6 浴室戸"}},
               {L"φ100", {"5 TOTO φ100"}},
               {L"0%", {"7 100% it's"}},
               {L"t's", {"7 100% it's"}},
               {L"椅子", {"8 丸椅子"}},  // and not all that lies in the folder 長椅子
               {L" ", {"8 丸椅子"}},     // leaves the words as they were
               {L"長椅 丸", {"8 丸椅子"}}});
  API(VTDB_DeleteFilter)(5);
  EXPECT_EQ(Select(), 8);
}

TEST_F(SearchTest, AnEnglishSearchTakesWholeWords) {
  AddParts({{"sofa"}, {"sofa bed"}, {"sofabed"}, {"the Sofa"}, {"two sofa set"}, {"x chair"}});
  dll.Init(site);
  ExpectFinds({{L"sofa", {"sofa", "sofa bed", "the Sofa", "two sofa set"}},
               {L"bed SOFA", {"sofa bed"}},
               {L"sofa_ed", {"sofabed"}},
               {L"Chair", {"x chair"}},
               {L"x') OR 1=1 --", {}}});
  EXPECT_EQ(Search(L" ").size(), 6u);
}

TEST_F(SearchTest, EveryTextOfAPartIsSearchedInTheInterfaceLanguage) {
  AddParts({{"hit", "MAKER_ID = 1, SERIES_ID = 1, STYLE_ID = 11"}, {"miss", "FOLDER3_ID = 0"}});
  site.Execute(
      "UPDATE FileTable SET JP = 'ja', EN = 'ea' WHERE FILE_ID = 1;"
      "UPDATE FolderTable3 SET JP = 'jb', EN = 'eb';"
      "INSERT INTO MakerTable (MAKER_ID, JP, EN) VALUES (1, 'jc', 'ec');"
      "INSERT INTO SeriesTable (SERIES_ID, JP, EN) VALUES (1, 'jd', 'ed');"
      "INSERT INTO StyleTable VALUES (11, 'jf', 'ef');"
      "INSERT INTO InfoTable VALUES (1, 'jg', 'eg', 'jh', 'eh', 'ji', 'ei', 'jk', 'ek', 'jl', "
      "'el', 'jm', 'em', 'jn', 'en')");
  const std::wstring japanese = L"ja jb jc jd jf jg jh ji jk jl jm jn";
  const std::wstring english = ReplaceAll(japanese, L"j", L"e");
  dll.Init(site, kJapanese);
  ExpectFinds({{japanese, {"hit"}}, {L"ea", {}}});
  API(VTDB_Terminate)();
  dll.Init(site, kEnglish);
  ExpectFinds({{english, {"hit"}}, {L"ja", {}}});
  API(VTDB_SetFilter)(5, english.c_str());
  EXPECT_THAT(Selected({Via::kSelectDB}), ElementsAre("hit"));
}

TEST_F(SearchTest, AbsurdSearchesGiveTheRightResultOrALoggedFailure) {
  std::wstring many, too_many;
  for (int i = 0; i < 300; ++i) many += Format(L"w%d ", i);
  for (int i = 0; i < 1100; ++i) too_many += L"w ";
  const std::string all_words = ToUtf8(many);
  AddParts({{all_words}, {"w1"}});
  dll.Init(site);
  EXPECT_EQ(Search(many).size(), 1u);
  ExpectFinds({{std::wstring(200'000, L'a'), {}}, {L"\xD800", {}}, {L"a\xDC00\"", {}}});
  EXPECT_THAT(site.LogLines(), testing::IsEmpty());
  EXPECT_EQ(Search(too_many), Texts());
  EXPECT_THAT(site.LogLines(), Contains("CVTDB_Lib::DoSelectDB2 error"));
}

}  // namespace
}  // namespace vtdb::test
