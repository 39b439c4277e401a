/*
 * Drives the library's text filter, number 5, and compares the file names that come back. The
 * tests fill the catalogue with AddParts, start the library with Init in one interface language,
 * search, and call VTDB_Terminate before they start it in the other. The words stay set in the
 * library between selections, so the cases of one session run in a fixed order. The last tests
 * rewrite a catalogue through SQLite itself, to check lookups and searches in one that is indexed
 * under an older fold.
 */
#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "database/fold.h"
#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"

namespace vtdb::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

class SearchTest : public SelectionFixture {
 protected:
  // The words stay set afterwards and narrow later selections too, until others replace them or
  // the filter is deleted. A selection that fails and one that finds nothing both give an empty
  // list here; only the log tells them apart.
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
  // A percent sign counts as itself: as a wildcard, 0% would also find row 5, whose φ100 holds a
  // 0.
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
  // An underscore stands for one character: sofa_ed finds sofabed, but not sofa bed, which has two
  // characters between sofa and ed. The quote in the last case belongs to the word and does not
  // end an SQL literal.
  ExpectFinds({{L"sofa", {"sofa", "sofa bed", "the Sofa", "two sofa set"}},
               {L"bed SOFA", {"sofa bed"}},
               {L"sofa_ed", {"sofabed"}},
               {L"Chair", {"x chair"}},
               {L"x') OR 1=1 --", {}}});
  // In English, blank words lift the filter: the case before found nothing, yet all six rows come
  // back. In Japanese they keep the words already set.
  EXPECT_EQ(Search(L" ").size(), 6u);
}

// In toto toto the first word matches TOTO or its synonym 東陶, but the second matches TOTO alone,
// so 1 東陶 drops out. Words are compared in folded form, so ＴＯＴＯ followed by toto is a repetition
// too.
TEST_F(SearchTest, ASynonymJoinsOnlyTheFirstMentionOfItsWord) {
  AddParts({{"1 東陶"}, {"2 TOTO"}, {"3 浴室戸"}, {"4 浴室ドア"}});
  const struct {
    LANGID language;
    std::wstring words;
    Texts found;
  } cases[] = {{kJapanese, L"toto", {"1 東陶", "2 TOTO"}},
               {kJapanese, L"toto toto", {"2 TOTO"}},
               {kJapanese, L"ＴＯＴＯ\ttoto", {"2 TOTO"}},
               {kJapanese, L"浴室どあ", {"3 浴室戸", "4 浴室ドア"}},
               {kJapanese, L"浴室どあ 浴室ドア", {"4 浴室ドア"}},
               {kEnglish, L"ｔｏｔｏ", {"1 東陶", "2 TOTO"}},
               {kEnglish, L"ｔｏｔｏ ｔｏｔｏ", {"2 TOTO"}},
               {kEnglish, L"浴室どあ 浴室どあ", {"4 浴室ドア"}}};
  for (const auto& [language, words, found] : cases) {
    dll.Init(site, language);
    EXPECT_EQ(Search(words), found) << language << " " << ToUtf8(words);
    API(VTDB_Terminate)();
  }
}

TEST_F(SearchTest, EveryTextOfAPartIsSearchedInTheInterfaceLanguage) {
  // Only the first part has the ids that lead to the texts below. The twelve words come from
  // twelve columns and must all match, so a single column left out of the search would empty the
  // result.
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
  // A selection copes with 300 different words but fails on 1100 repeated ones. VTDB_SetFilter
  // accepts both, so the failure shows only as an empty result and a line in the log.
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

// Names of a few characters from every plane, some among blanks. The generator is seeded, so that a
// failure comes back.
std::vector<std::wstring> GeneratedNames(int count) {
  struct Range {
    char32_t first, last;
  };
  // The ranges leave out the surrogates, D800 to DFFF. A range is drawn before a character in it,
  // so a small block comes up as often as the huge last one.
  static constexpr Range kRanges[] = {{0x21, 0x7E},       {0xA0, 0x24F},      {0x370, 0x4FF},
                                      {0x1C80, 0x1CBF},   {0x1E00, 0x1FFF},   {0x2100, 0x24FF},
                                      {0x3000, 0x30FF},   {0x4E00, 0x9FFF},   {0xFF01, 0xFFEE},
                                      {0xFF61, 0xFF9F},   {0x80, 0xD7FF},     {0xE000, 0xFFFD},
                                      {0x10400, 0x104FF}, {0x1D400, 0x1D7FF}, {0x1EE00, 0x1EEFF},
                                      {0x1F100, 0x1F2FF}, {0x2F800, 0x2FA1F}, {0x10000, 0x10FFFF}};
  constexpr std::wstring_view kBlanks = L" \t\u3000\r\n";
  std::mt19937 generator(20261229);
  std::uniform_int_distribution<size_t> length(1, 12), range(0, std::size(kRanges) - 1);
  std::vector<std::wstring> names;
  while (names.size() < static_cast<size_t>(count)) {
    std::wstring name;
    // Every other name may get blanks. A name that is rejected below does not change the size, so
    // the next attempt is of the same kind.
    const bool with_blanks = names.size() % 2 == 1;
    for (size_t i = length(generator); i > 0; --i) {
      if (with_blanks && generator() % 4 == 0) {
        name += kBlanks[generator() % kBlanks.size()];
        continue;
      }
      const Range& from = kRanges[range(generator)];
      char32_t code = std::uniform_int_distribution<char32_t>(from.first, from.last)(generator);
      // wchar_t has 16 bits on Windows, so a character beyond the BMP takes two surrogates. In
      // hexadecimal, 10400 less 10000 is 400, whose upper ten bits give D801 and lower ten DC00.
      // The pair counts once towards the length.
      if (code >= 0x10000) {
        code -= 0x10000;
        name += {static_cast<wchar_t>(0xD800 + (code >> 10)),
                 static_cast<wchar_t>(0xDC00 + (code & 0x3FF))};
      } else {
        name += static_cast<wchar_t>(code);
      }
    }
    if (!Trim(name).empty()) names.push_back(name);
  }
  return names;
}

TEST_F(SearchTest, EveryNameFindsItselfInBothLanguages) {
  const std::vector<std::wstring> names = GeneratedNames(300);
  std::vector<Part> parts;
  for (const std::wstring& name : names) parts.push_back({ToUtf8(ReplaceAll(name, L"'", L"''"))});
  AddParts(parts);
  for (const LANGID language : {kEnglish, kJapanese}) {
    dll.Init(site, language);
    for (const std::wstring& name : names) {
      // Contains rather than equality, because a short name can occur within others.
      EXPECT_THAT(Search(name), Contains(ToUtf8(name))) << language << " " << ToUtf8(name);
    }
    API(VTDB_Terminate)();
  }
}

// Characters that a name and a word may hold in two forms: letters whose case goes one way only,
// and signs and compatibility ideographs (those of code page 932 among them) that decompose to
// another character. Each name is also looked up with the word in its place.
TEST_F(SearchTest, EachOfTwoFormsFindsTheOtherInBothLanguages) {
  const struct {
    const char* name;
    const wchar_t* word;
  } cases[] = {{"1 STRA\u1E9EE", L"stra\u00DFe"}, {"2 \u03F4", L"\u03B8"},
               {"3 5000\u212A", L"5000k"},        {"4 10\u2126", L"10\u03C9"},
               {"5 \u212B", L"\u00E5"},           {"6 \uFA10", L"\u585A"},
               {"7 \u795E", L"\uFA19"},           {"8 \uFA1B", L"\u798F"}};
  std::vector<Part> parts;
  for (const auto& [name, word] : cases) parts.push_back({name});
  AddParts(parts);
  for (const LANGID language : {kEnglish, kJapanese}) {
    dll.Init(site, language);
    for (const auto& [name, word] : cases) {
      EXPECT_EQ(Search(word), Texts({name})) << language << " " << ToUtf8(word);
      // The first two bytes are the digit and the blank, so the lookup is for 1 straße where the
      // catalogue has 1 STRAẞE.
      const std::wstring number = FromUtf8(std::string(name, 2));
      wchar_t display_name[MAX_PATH];
      EXPECT_EQ(API(VTDB_GetAttrFromFileName)((number + word).c_str(), display_name, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr),
                1)
          << ToUtf8(word);
    }
    API(VTDB_Terminate)();
  }
}

// A catalogue as the library left it under an older fold: indexed under that fold, and marked
// with its user_version. Its names sort so under the current fold; the older one put the first
// last, so that a lookup by the current fold in the older order misses it.
struct OlderCatalogue {
  const char* name;
  // 0 where the catalogue has no mark; the helper below then uses fold version 1.
  int user_version;
  Texts names;
  const wchar_t* first_in_older_form;    // which the older fold finds too
  const wchar_t* first_in_another_form;  // which only the current fold finds
};

class OlderCatalogueTest : public SearchTest, public testing::WithParamInterface<OlderCatalogue> {
 protected:
  // Registers the older comparison as FOLD on a connection of its own and has SQLite rebuild the
  // indexes that use it. It must run once the rows are in and while the file can still be written.
  static void IndexUnderOlderFold(const std::wstring& path, int user_version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open16(path.c_str(), &db), SQLITE_OK);
    // Without captures it converts to the function pointer that SQLite takes, so the comparison
    // has to come in through the context pointer. SQLite gives sizes in bytes: éa arrives as 4 and
    // makes 2 characters.
    const auto compare = [](void* comparison, int a_size, const void* a, int b_size,
                            const void* b) {
      return reinterpret_cast<FoldComparison>(comparison)(
          {static_cast<const wchar_t*>(a), a_size / sizeof(wchar_t)},
          {static_cast<const wchar_t*>(b), b_size / sizeof(wchar_t)});
    };
    const FoldComparison older = ComparisonOfFoldVersion(std::max(user_version, 1));
    EXPECT_EQ(
        sqlite3_create_collation(db, "FOLD", SQLITE_UTF16, reinterpret_cast<void*>(older), compare),
        SQLITE_OK);
    const std::string reindex = Format("REINDEX FOLD; PRAGMA user_version = %d", user_version);
    EXPECT_EQ(sqlite3_exec(db, reindex.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  int FoundByName(const std::wstring& name) {
    wchar_t display_name[MAX_PATH];
    return API(VTDB_GetAttrFromFileName)(
        name.c_str(), display_name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_P(OlderCatalogueTest, IsReadRightAndReindexedOnceItCanBeWritten) {
  const OlderCatalogue& older = GetParam();
  const std::string first = older.names.front();
  const std::string last = older.names.back();
  // The name that sorts first goes in last, so that the order of insertion cannot pass for the
  // sorted one.
  AddParts({{older.names[1]}, {older.names[2]}, {last}, {first}});
  IndexUnderOlderFold(site.catalog_path(), older.user_version);

  // Read-only before Init, so the library can neither reindex nor mark the catalogue and has to
  // look names up in the order it finds.
  ASSERT_TRUE(SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY));
  dll.Init(site, kJapanese);
  EXPECT_EQ(FoundByName(FromUtf8(first)), 1);
  EXPECT_EQ(FoundByName(older.first_in_older_form), 1);
  // In the unmarked case the older order is Éb, Éc, Éd, éa. The older fold finds éA at the end,
  // but ÉA belongs before Éb there, where no row stands.
  EXPECT_EQ(FoundByName(older.first_in_another_form), 0);
  EXPECT_EQ(Search(FromUtf8(first)), Texts({first}));
  EXPECT_EQ(Search(FromUtf8(last)), Texts({last}));
  API(VTDB_Terminate)();
  EXPECT_THAT(site.Query("PRAGMA user_version"), ElementsAre(Format("%d", older.user_version)));

  ASSERT_TRUE(SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_NORMAL));
  // This session finds the file writable, brings its indexes to the current fold and raises the
  // mark to kFoldVersion.
  dll.Init(site, kJapanese);
  EXPECT_EQ(FoundByName(older.first_in_another_form), 1);
  API(VTDB_DeleteFilter)(5);
  EXPECT_EQ(Selected(), older.names);
  EXPECT_THAT(site.Query("PRAGMA user_version"), ElementsAre(Format("%d", kFoldVersion)));
}

// The first fold sorted É before é whatever followed, and version 2 ß before ẞ. Beyond the BMP,
// version 2 took the bold theta symbol for the theta symbol, which sorts after Θ, and not for Θ.
INSTANTIATE_TEST_SUITE_P(
    Versions, OlderCatalogueTest,
    testing::Values(OlderCatalogue{"Unmarked", 0, {"éa", "Éb", "Éc", "Éd"}, L"éA", L"ÉA"},
                    OlderCatalogue{"Version2", 2, {"\u1E9Ea", "ßb", "ßc", "ßd"}, L"\u1E9EA", L"ßA"},
                    OlderCatalogue{"Version2BeyondTheBmp",
                                   2,
                                   {"\U0001D6B9a", "\u0398b", "\u0398c", "\u0398d"},
                                   L"\u03F4A",
                                   L"\u0398A"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtdb::test
