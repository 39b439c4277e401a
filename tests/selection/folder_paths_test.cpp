/*
 * Checks how folder ids turn into names and disk paths, first by calling GetFolderPath on a
 * database connection and then through the functions the library exports. AddFolders stores a
 * small chain of folders, four levels deep, for the tests that need a level-4 folder. The exported
 * tests fill the tables, call dll.Init and then VTDB_DbOpen, because these lookups do not connect
 * by themselves. The log tells a miss from an error: a chain that does not exist is silent, a
 * closed catalogue is not.
 */
#include "selection/folder_paths.h"

#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Folder 1090 is linked to both level-1 folders 1 and 4, so its path depends on the parent asked
// for, while its child 5 lies under 4 alone. The palette tables must be created first, as a
// catalogue made from the template has no FolderTable4 to insert into.
void AddFolders(const Site& site) {
  site.CreateOfficePaletteTables();
  site.Execute(
      "INSERT INTO Folder1Folder2 VALUES (1, 1090, 0), (4, 1090, 0);"
      "INSERT INTO FolderTable2 VALUES (0, 1090, 'STORED', '', 'Flats', 0);"
      "INSERT INTO FolderTable3 VALUES (5, 'HALL', '', 'Hall', 0, 1090, 4, 0);"
      "INSERT INTO FolderTable4 VALUES (41, 'F', '', 'f', 0, 5, 1090, 4, 0), "
      "(42, 'G', '', 'g', 0, 5, 1090, 4, 0)");
}

using FolderPathTest = DatabaseTest;

TEST_F(FolderPathTest, AChainOfIdsGivesAPath) {
  AddFolders(site);
  // A key holds the kind and then the ids from level 1 down. With false, 1090 appears under a name
  // that is not in its row; with true it appears as the row's STORED.
  EXPECT_EQ(GetFolderPath(database, {0, 4, 1090, 5}, false), L"\\PARTS\\04KITCHEN\\90ﾏﾝｼｮﾝ\\HALL");
  EXPECT_EQ(GetFolderPath(database, {0, 4, 1090, 5, 42}, true),
            L"\\PARTS\\04KITCHEN\\STORED\\HALL\\G");
  // One link is wrong in each key: the kind, the level-2 parent of 5, or the level-4 id.
  for (const FolderChainKey& wrong :
       {FolderChainKey{1, 4, 1090, 5}, {0, 4, 10, 5}, {0, 4, 1090, 5, 43}}) {
    EXPECT_EQ(GetFolderPath(database, wrong, true), L"");
  }
  // The log is compared as a whole below, so the three wrong chains above must have left nothing
  // in it.
  database.DisconnectDB();
  EXPECT_EQ(GetFolderPath(database, {0, 4, 1090, 5, 41}, true), L"");
  // The statement was never made, and shows the values all the same.
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::GetFolderPath error", "the catalogue is not open",
                          AllOf(StartsWith("SELECT"),
                                HasSubstr("FolderTable4.KIND = 0 AND FolderTable1.FOLDER1_ID = 4 "
                                          "AND FOLDER2_ID = 1090 AND FOLDER3_ID = 5 AND "
                                          "FOLDER4_ID = 41"))));
}

using FolderNameTest = SelectionFixture;

TEST_F(FolderNameTest, AFolderIsNamedByItsId) {
  AddFolders(site);
  dll.Init(site);
  // The parent goes in as the folder to search under and may come back changed. The buffers start
  // empty, so a failed lookup shows three spaces between the 0 and the parent it was given.
  const auto named = [&](int level, int id, int parent, bool with_path) {
    wchar_t name[40] = L"", disk[40] = L"";
    const int found =
        API(VTDB_GetFolderNameByID)(0, level, id, &parent, name, 40, disk, 40, with_path);
    return ToUtf8(Format(L"%d %s %s %d", found, name, disk, parent));
  };
  EXPECT_EQ(named(1, 1, 9, false), "0   9") << "it never connects";
  site.ClearLog();
  EXPECT_EQ(named(2, 1090, 4, false), "0   4");
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::GetFolderNameByID error", "the catalogue is not open",
                          EndsWith("WHERE FOLDER2_ID = 1090 AND KIND = 0 AND FOLDER1_ID = 4")));
  API(VTDB_DbOpen)();
  site.ClearLog();
  // A level-1 folder has no parent, so the 9 is overwritten with -1.
  EXPECT_EQ(named(1, 1, 9, false), "1 Living \\PARTS\\01LIVING\\ -1");
  EXPECT_EQ(named(2, 1090, 4, false), "1 Flats 90ﾏﾝｼｮﾝ 4");
  EXPECT_EQ(named(2, 1090, 1, true), "1 Flats 01LIVING\\STORED 1");
  EXPECT_EQ(named(2, 1090, 3, true), "0   3");
  // At level 3 a wrong parent does no harm: 5 is found under 9 as well. Asking for the path also
  // writes the real parent, 1090.
  EXPECT_EQ(named(3, 5, 9, false), "1 Hall HALL 9");
  EXPECT_EQ(named(3, 5, 9, true), "1 Hall 04KITCHEN\\STORED\\HALL 1090");
  EXPECT_EQ(named(4, 41, 9, false), "0   9");
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetFolderNameByID error", _));
}

TEST_F(FolderNameTest, AFilesLevel4FolderIsFoundByItsPath) {
  AddFolders(site);
  // The quote is doubled because the name is spliced into an SQL text; the stored name is
  // it's.v3d.
  AddParts({{"it''s.v3d", "FOLDER1_ID = 4, FOLDER2_ID = 1090, FOLDER3_ID = 5"}});
  site.Execute("INSERT INTO MainTable2 VALUES (1, 42)");
  dll.Init(site);
  API(VTDB_DbOpen)();
  const auto folder4 = [&](const wchar_t* path, int id) {
    wchar_t name[10] = L"";
    const int found = API(VTDB_GetFolder4)(path, 0, &id, name, 10);
    return ToUtf8(Format(L"%d %d %s", found, id, name));
  };
  const wchar_t* const path = L"C:\\Data\\Parts\\04Kitchen\\stored\\hall\\G\\it's.v3d";
  // An id of -1 accepts whichever level-4 folder the file has and receives it. Any other id must
  // be one the file is in, so 41 fails although that folder exists.
  EXPECT_EQ(folder4(path, -1), "1 42 g");
  EXPECT_EQ(folder4(path, 42), "1 42 g");
  EXPECT_EQ(folder4(path, 41), "0 41 ");
  EXPECT_EQ(folder4(L"C:\\Data\\Parts\\01Living\\stored\\hall\\G\\it's.v3d", -1), "0 -1 ");
  EXPECT_EQ(folder4(nullptr, -1), "0 -1 ");
}

// A catalogue made from the template has no level-4 tables, so no file has a level-4 folder.
TEST_F(FolderNameTest, WithoutLevel4TablesAFileHasNoLevel4FolderAndThatIsNoError) {
  AddParts({{"a.v3d"}});
  dll.Init(site);
  const auto folder4 = [&] {
    int id = -1;
    // The dash shows whether the buffer was written to; it has to survive a lookup that finds
    // nothing.
    wchar_t name[10] = L"-";
    const int found = API(VTDB_GetFolder4)(L"C:\\Data\\Parts\\01Living\\10Seats\\01Sofas\\G\\a.v3d",
                                           0, &id, name, 10);
    return ToUtf8(Format(L"%d %d %s", found, id, name));
  };
  API(VTDB_DbOpen)();
  site.ClearLog();
  for (int call = 0; call < 2; ++call) EXPECT_EQ(folder4(), "0 -1 -");
  EXPECT_THAT(site.LogLines(), IsEmpty());

  // Without a connection it is one all the same.
  API(VTDB_DbClose)();
  EXPECT_EQ(folder4(), "0 -1 -");
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetFolder4 error", StartsWith("SELECT "),
                                           "the catalogue is not open"));
}

}  // namespace
}  // namespace vtdb::test
