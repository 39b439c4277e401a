/*
 * Runs selections through the library's C calls and checks what they leave behind: the rows with
 * their paths, the count, the log and the state for the next selection. Each test adds its rows,
 * starts the library, selects, and reads the result by index. A result stays readable until the
 * next selection replaces or empties it, so a good selection goes before a failing one to show
 * that nothing is left over. Settings and folders are changed before the Init that is to see them.
 */
#include <numeric>

#include "platform/text.h"
#include "selection_fixture.h"

namespace vtdb::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class SelectionTest : public SelectionFixture {
 protected:
  void ExpectEmptyResult() {
    EXPECT_EQ(PathAt(0), "no row");
    EXPECT_EQ(API(VTDB_GetThumbnail)(0), nullptr);
    EXPECT_EQ(API(VTDB_GetIndex)(L"\\PARTS\\01LIVING\\10SEATS\\01SOFAS\\a.v3d"), -1);
  }
};

TEST_F(SelectionTest, ARowsPathFollowsTheProduct) {
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 1090, '90STORED');"
      "INSERT INTO MakerTable (MAKER_ID, JP, EN) VALUES (5, '山田家具', 'Yamada Furniture')");
  AddParts({{"a.v3d", "MAKER_ID = 5"}, {"b.v3d", "FOLDER2_ID = 1090, FOLDER3_ID = 0"}});
  const auto expect_paths = [&](const Texts& expected) {
    for (const Via via : {Via::kSelectDB2, Via::kSelectDB}) {
      ASSERT_EQ(Select({via}), 2);
      EXPECT_EQ((Texts{PathAt(0), PathAt(1)}), expected);
      for (int row : {0, 1}) EXPECT_EQ(API(VTDB_GetIndex)(FromUtf8(expected[row]).c_str()), row);
    }
  };
  dll.Init(site);
  // With this setup the folder 1090 shows a name other than its ORIGINAL, 90STORED, which appears
  // only with the one below. b.v3d has no level 3 folder, so its path ends at level 2.
  expect_paths({"\\PARTS\\01LIVING\\10SEATS\\01SOFAS\\a.v3d", "\\PARTS\\01LIVING\\90ﾏﾝｼｮﾝ\\b.v3d"});

  // The maker's folder on disk has its Japanese name, in either language.
  site.SetSetting(L"AppInfo", L"Edition", L"D");
  for (const LANGID language : {kEnglish, kJapanese}) {
    dll.Unload();
    dll.Init(site, language, "238");
    expect_paths({"\\PARTS\\01LIVING\\10SEATS\\01SOFAS\\山田家具\\a.v3d",
                  "\\PARTS\\01LIVING\\90STORED\\b.v3d"});
  }
}

TEST_F(SelectionTest, APathIncludesALevel3FolderThatTheTreeHides) {
  site.Execute("UPDATE FolderTable3 SET FOLDER3_ID = 1012070");
  AddParts({{"a.v3d", "FOLDER3_ID = 1012070"}});
  dll.Init(site);
  for (const Via via : {Via::kSelectDB2, Via::kSelectDB}) {
    ASSERT_EQ(Select({via}), 1);
    EXPECT_EQ(PathAt(0), "\\PARTS\\01LIVING\\10SEATS\\01SOFAS\\a.v3d");
  }
}

TEST_F(SelectionTest, APackShowsItsFolderAndHidesOtherOnlineFlags) {
  AddParts({{"a"}, {"odd", "PV_FLG = 2"}, {"pack", "FOLDER2_ID = 1072"}});
  dll.Init(site);
  EXPECT_THAT(Selected(), ElementsAre("a", "odd"));
  dll.Unload();
  // The folder is left empty: its presence alone brings in pack and drops odd.
  CreateFolders(site.install_folder() + L"\\InstallParts\\Amberset");
  dll.Init(site);
  EXPECT_THAT(Selected(), ElementsAre("a", "pack"));
}

TEST_F(SelectionTest, ASelectionThatFailsOrFindsNothingLeavesAnEmptyResult) {
  AddParts({{"a.v3d"}});
  dll.Init(site);
  for (const Query& query :
       {Query{.kind = 2}, Query{.kind = 9}, Query{.via = Via::kSelectDB, .kind = -1},
        Query{.via = Via::kSelectDB4, .in4 = {1}}}) {
    // Puts a row into the result first, so that an empty one afterwards is the work of the query
    // under test.
    ASSERT_THAT(Selected(), ElementsAre("a.v3d"));
    // Each pass clears the log, so the lines checked after the loop belong to the last query
    // alone.
    site.ClearLog();
    EXPECT_EQ(Select(query), 0);
    ExpectEmptyResult();
  }
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::DoSelectDB2 error", HasSubstr("MainTable2"),
                                           StartsWith("SELECT ")));

  // The words that were looked for show in the statement.
  site.ClearLog();
  ASSERT_EQ(API(VTDB_SetFilter)(5, L"ソファ"), 1);
  EXPECT_EQ(Select({.via = Via::kSelectDB4, .in4 = {1}}), 0);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::DoSelectDB2 error", HasSubstr("MainTable2"),
                                           AllOf(HasSubstr("ソファ"), Not(HasSubstr("?")))));
}

// The joined selection reads tables that the template brings, which a damaged catalogue may lack.
TEST_F(SelectionTest, AJoinedSelectionThatFailsShowsItsWordsOrItsRow) {
  AddParts({{"a.v3d"}});
  dll.Init(site);
  // Done after Init, so that the library starts on a whole catalogue. The selection finds the row
  // first and fails in a statement that reads this one row, which is why the logged text ends with
  // its id.
  site.Execute("ALTER TABLE InfoTable RENAME TO Infos");
  site.ClearLog();
  EXPECT_EQ(Select({.via = Via::kSelectDB}), 0);
  // It connects first, and says so.
  const std::string connects[] = {"CVTDB_Lib::DoSelectDB 1", ToUtf8(site.catalog_path())};
  EXPECT_THAT(site.LogLines(),
              ElementsAre(connects[0], connects[1], "CVTDB_Lib::DoSelectDB error",
                          "no such table: InfoTable",
                          AllOf(StartsWith("SELECT "), EndsWith("WHERE MainTable.FILE_ID = 1"))));

  // A table that the selection reads too fails it before it finds any row.
  site.Execute("ALTER TABLE Infos RENAME TO InfoTable; ALTER TABLE FileTable RENAME TO Names");
  site.ClearLog();
  ASSERT_EQ(API(VTDB_SetFilter)(5, L"ソファ"), 1);
  EXPECT_EQ(Select({.via = Via::kSelectDB}), 0);
  EXPECT_THAT(site.LogLines(), ElementsAre(connects[0], connects[1], "CVTDB_Lib::DoSelectDB error",
                                           "no such table: FileTable",
                                           AllOf(HasSubstr("ソファ"), Not(HasSubstr("?")))));
}

TEST_F(SelectionTest, ADamagedRowIsDroppedAndTheCountFollows) {
  AddParts({{"a"}, {"b", "WIDTH = 'wide'"}, {"c", "THUMBNAIL = 'text'"}, {"d"}});
  dll.Init(site);
  for (const Via via : {Via::kSelectDB2, Via::kSelectDB}) {
    // Select counts four rows, but b and c are dropped in loading. Index 1 is then d, and indexes
    // 2 and 3 are clamped to that last row.
    EXPECT_THAT(Selected({via}), ElementsAre("a", "d", "d", "d"));
  }
}

TEST_F(SelectionTest, ListsOfIdsMayBeNullOrHuge) {
  AddParts({{"a"}});
  dll.Init(site);
  Ids many(40'000);
  // The ids run from -100 to 39899 and so hold the part's folders 1, 10 and 100. As lists to
  // include they let the part through; as a list to exclude they drop it.
  std::iota(many.begin(), many.end(), -100);
  EXPECT_EQ(Select({.in1 = many, .in2 = many, .in3 = many}), 1);
  EXPECT_EQ(Select({.via = Via::kSelectDB, .ex3 = many}), 0);
  // Each list below has a null pointer or a length of 0 or less, and counts as no list. If the 9
  // were used, the part would not be found, as it lies in no folder of that id.
  int wrong = 9;
  EXPECT_EQ(API(VTDB_SelectDB2Ex)(0, nullptr, 3, &wrong, -1, &wrong, 0, nullptr, 1, nullptr, 1,
                                  nullptr, 1, 0, 0, 5),
            1);
}

TEST_F(SelectionTest, PoppingRepeatsASelectionWithItsFiltersAndSynonyms) {
  AddParts(
      {{"toto", "COLOR_ID = 1"}, {"東陶", "COLOR_ID = 1"}, {"toto2"}, {"other", "COLOR_ID = 1"}});
  dll.Init(site, kJapanese);
  API(VTDB_SetFilter)(5, L"toto");
  API(VTDB_SetFilterByID)(2, 1);
  EXPECT_EQ(API(VTDB_PushSelectParam)(), 0);
  EXPECT_EQ(API(VTDB_PopSelectParam)(), 0);
  ASSERT_THAT(Selected(), ElementsAre("toto", "東陶"));

  // Pushing also takes the filters away, so the plain selection that follows finds all four files.
  EXPECT_EQ(API(VTDB_PushSelectParam)(), 1);
  EXPECT_EQ(Select(), 4);
  EXPECT_EQ(Select({.in2 = {99}}), 0);
  EXPECT_EQ(API(VTDB_PushSelectParam)(), 1);
  EXPECT_EQ(API(VTDB_PopSelectParam)(), 1);
  ExpectEmptyResult();

  // Brings back the first selection with its filters: two rows, with index 2 clamped to the
  // second.
  EXPECT_EQ(API(VTDB_PopSelectParam)(), 1);
  EXPECT_THAT(FileNames(3), ElementsAre("toto", "東陶", "東陶"));
  EXPECT_EQ(Select(), 2);
  EXPECT_EQ(API(VTDB_PopSelectParam)(), 0);
}

// Files of one order number whose names fold alike, or that have no display name, keep the folder
// order, whichever index finds them.
TEST_F(SelectionTest, TheSortByOrderNumberBreaksTiesByFolder) {
  site.Execute("INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 20, '20TABLES')");
  const std::string in_folder_20 = "ORDER_NUM = 1, FOLDER2_ID = 20, FOLDER3_ID = 0";
  AddParts({{"b.v3d", in_folder_20},
            {"B.v3d", "ORDER_NUM = 1"},
            {"a.v3d", in_folder_20},
            {"c.v3d", "ORDER_NUM = 0"}});
  dll.Init(site);
  // c.v3d, with order number 0, comes last. Among the others a.v3d leads by name, and B.v3d
  // precedes b.v3d by its folder. The joined selection puts the folder before these names, so
  // B.v3d leads there.
  EXPECT_THAT(Selected({.sort = 4}), ElementsAre("a.v3d", "B.v3d", "b.v3d", "c.v3d"));
  EXPECT_THAT(Selected({.via = Via::kSelectDB, .sort = 4}),
              ElementsAre("B.v3d", "a.v3d", "b.v3d", "c.v3d"));
}

TEST_F(SelectionTest, TheStyleChangerListsAFamilysFolders) {
  const std::wstring ini = L"\uFEFF[Family.0]\r\nStyleNum=2\r\nName=洋\r\nStyle=シック,モダン\r\n";
  WriteFileBytes(site.data_folder() + L"\\1041\\family.ini",
                 {reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size() * 2});
  const std::wstring exterior = site.data_folder() + L"\\CHANGER\\外装\\";
  for (const wchar_t* name : {L"01ｸﾗｼｯｸ", L"02ｼｯｸ", L"ﾓﾀﾞﾝ"}) CreateFolders(exterior + name);
  WriteFileText(exterior + L"03ﾓﾀﾞﾝ", "a file");

  const ResourceLanguage japanese(kJapanese);
  dll.Init(site, kJapanese);
  EXPECT_EQ(Select({.kind = 2, .in2 = {1001}}), 0);
  API(VTDB_SetFilter)(4, L"洋");
  ASSERT_EQ(Select({.kind = 2, .in2 = {1001}}), 2);
  // シック takes the folder whose name after the number is ｼｯｸ, and not ｸﾗｼｯｸ, which merely ends so.
  // モダン has only a folder without a number and a numbered file, so its row gets a name but no
  // path.
  EXPECT_EQ(PathAt(0), "\\CHANGER\\外装\\02ｼｯｸ\\ｼｯｸ");
  EXPECT_EQ(PathAt(1), "ﾓﾀﾞﾝ");
  ASSERT_EQ(Select({.kind = 2, .in2 = {1002}}), 2);
  EXPECT_EQ(PathAt(0), "ｼｯｸ");
  EXPECT_EQ(Select({.kind = 2, .in2 = {1003, 1001}}), 0);
}

}  // namespace
}  // namespace vtdb::test
