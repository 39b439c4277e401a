/*
 * Runs the row writers, existence checks, id lookups and id generators against a real database and
 * reads the tables back with SQL. The log is part of the contract: tests compare its lines to tell
 * a plain negative answer from a failure. For GetIDFromTable, 0 means that no row matched and -1
 * that the table could not be queried. Some calls close the connection, so tests that need it open
 * ask for it first.
 */
#include "database/folder_rows.h"

#include "database/ids.h"
#include "database/maker_names.h"
#include "database/schema.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using FolderRowsTest = DatabaseTest;

TEST_F(FolderRowsTest, AWriterReplacesTheRowWithTheSameKey) {
  ASSERT_TRUE(CreateTable(database));  // this closes the connection; the writers open it again
  AddFolderTable2(database, {0, 20, 1, L"OLD", L"旧", L"Old"});
  AddFolderTable2(database, {1, 20, 2, L"TEX", L"", L""});
  // The key is kind and id together: this replaces the row of kind 0, while kind 1 keeps its own
  // row 20. The new row comes last in the table.
  AddFolderTable2(database, {0, 20, 3, L"NEW", L"新", L""});
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable2"),
              ElementsAre("1|20|TEX|||2", "0|20|NEW|新||3"));

  // Two passes that differ only in the level-1 folder show whether it belongs to the key.
  // FolderTable3 ends with one row, holding the later 4, but FolderTable4 keeps a row for 1 and
  // another for 4. The last value of the Folder1Folder2 record reaches no column.
  for (const int folder1_id : {1, 4}) {
    AddFolderTable3(database, {0, folder1_id, 20, 20000, 5, L"C", L"小", L"Small"});
    AddFolderTable4(database, {0, folder1_id, 20, 20000, 44, 6, L"D", L"赤", L"Red"});
    AddFolder1Folder2(database, {0, 1, 20, folder1_id});
    AddMakerTableForQELEvent(database, {7, L"J", L"E", L"uj", L"ue"});
  }
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable3"), ElementsAre("20000|C|小|Small|0|20|4|5"));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable4"),
              ElementsAre("44|D|赤|Red|0|20000|20|1|6", "44|D|赤|Red|0|20000|20|4|6"));
  EXPECT_THAT(site.Query("SELECT * FROM Folder1Folder2"), ElementsAre("1|20|0"));
  EXPECT_THAT(site.Query("SELECT * FROM MakerTable"), ElementsAre("7|J|E|uj|ue"));

  EXPECT_TRUE(IsRecordExistFolderTable2(database, 20) &&
              IsRecordExistFolderTable3(database, 20000) &&
              IsRecordExistFolderTable4(database, 44) &&
              IsRecordExistFolder1Folder2Table(database, 0, 1, 20));
  // These ids exist, but in another table or column. The last check swaps the two ends of the
  // link, which must not count as the same link.
  EXPECT_FALSE(IsRecordExistFolderTable2(database, 1) || IsRecordExistFolderTable3(database, 20) ||
               IsRecordExistFolderTable4(database, 20000) ||
               IsRecordExistFolder1Folder2Table(database, 0, 20, 1));
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

TEST_F(FolderRowsTest, ARefusedRowLeavesTheOldOneInPlace) {
  CFolderTable4 folder{.folder4_id = 44, .original = L"OLD"};
  // The table does not exist yet. The log below shows that the writer already fails at its SELECT,
  // under another heading than a refused insert.
  EXPECT_FALSE(AddFolderTable4(database, folder));
  ASSERT_TRUE(CreateTable(database) && AddFolderTable4(database, folder));
  // 256 characters violate the table's CHECK constraint. The old row must survive, so a writer may
  // not remove it for good before the new one is accepted.
  folder.original.assign(256, L'x');
  EXPECT_FALSE(AddFolderTable4(database, folder));

  EXPECT_THAT(site.Query("SELECT ORIGINAL FROM FolderTable4"), ElementsAre("OLD"));
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::AddFolderTable4 error", "no such table: FolderTable4",
                          HasSubstr("SELECT * FROM FolderTable4"),
                          "CVTDB_Lib::AddFolderTable4 error 2", HasSubstr("CHECK")));
}

TEST_F(FolderRowsTest, MainTable2IsCreatedEvenWhenFolderTable4IsInTheWay) {
  EXPECT_FALSE(IsMainTable2Exist(database));
  // A table of the same name makes CreateTable fail, yet MainTable2 must remain, so the tables
  // cannot be created as one unit that is undone together.
  site.Execute("CREATE TABLE FolderTable4 (FOLDER4_ID)");
  EXPECT_FALSE(CreateTable(database));
  EXPECT_TRUE(IsMainTable2Exist(database));
  // The table that was missing was no error.
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::CreateTable error 0", HasSubstr("exists")));
}

// Only a table of the office palette that is simply not there is an answer; one that is there but
// cannot be read is an error.
TEST_F(FolderRowsTest, ATableOfTheOfficePaletteThatCannotBeReadIsAnError) {
  ASSERT_TRUE(database.EnsureConnected());
  // The table is missing here, which gives -1 without a log line.
  EXPECT_EQ(GetIDFromTable(database, 0, kFolder4ByName, L"D"), -1);
  // Both tables exist but lack the columns that the queries name, FILE_ID and ORIGINAL. The return
  // values look the same as for missing tables, and only the log shows the difference.
  site.Execute("CREATE TABLE MainTable2 (FOLDER4_ID); CREATE TABLE FolderTable4 (FOLDER4_ID)");
  EXPECT_FALSE(IsMainTable2Exist(database));
  ASSERT_TRUE(database.EnsureConnected());
  EXPECT_EQ(GetIDFromTable(database, 0, kFolder4ByName, L"D"), -1);
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::IsMainTable2Exist error 0", "no such column: FILE_ID",
                          "CVTDB_Lib::GetIDFromTable error ", HasSubstr("no such column"),
                          HasSubstr("FROM FolderTable4 WHERE ORIGINAL='D'")));
}

TEST_F(FolderRowsTest, ANewIdIsNeverOneInUse) {
  // Kind 3 already holds the largest int, so adding one would overflow and no id can be given.
  site.Execute(R"(
      INSERT INTO FolderTable2 (KIND, FOLDER2_ID) VALUES (1, 30), (3, 2147483647);
      INSERT INTO FolderTable3 (KIND, FOLDER3_ID)
          VALUES (0, 5000), (0, 5002), (0, 6998), (0, 7998), (0, 7999), (0, 8999), (1, 4000);)");
  EXPECT_EQ(GetNewFolder2ID(database, 0), 1);
  EXPECT_EQ(GetNewFolder2ID(database, 1), 31);
  EXPECT_EQ(GetNewFolder2ID(database, 3), std::nullopt);
  EXPECT_EQ(GetNewMakerIDForQELEvent(database), 1);

  // Ids of level 3 start at the level-2 id times 1000, and gaps are not filled: 5000 and 5002 lead
  // to 5003. A lone 8999 does not raise the start of folder 8, but in folder 7 the successor of
  // 7998 is taken, so there is no id. Row 4000 of kind 1 does not block 4000 for kind 0, and
  // 3,000,000 times 1000 exceeds an int.
  const std::pair<int, std::optional<int>> cases[] = {
      {4, 4000}, {5, 5003}, {6, 6999}, {7, std::nullopt}, {8, 8000}, {3'000'000, std::nullopt}};
  for (const auto& [folder2_id, id] : cases) {
    EXPECT_EQ(GetNewFolder3ID(database, 0, folder2_id), id) << folder2_id;
  }
}

TEST_F(FolderRowsTest, OneMakerIsAlsoFoundUnderItsLatinName) {
  site.Execute(R"(INSERT INTO MakerTable (MAKER_ID, JP) VALUES (9, 'ナイキ');
                  INSERT INTO SeriesTable (SERIES_ID, JP) VALUES (3, 'ナイキ');)");
  EXPECT_EQ(GetIDFromTable(database, kMakerByName, L"NAIKI"), 9);
  // The Latin name must match in upper case, and it works for makers but not for series.
  EXPECT_EQ(GetIDFromTable(database, kMakerByName, L"naiki"), 0);
  EXPECT_EQ(GetIDFromTable(database, kSeriesByName, L"NAIKI"), 0);
}

TEST_F(FolderRowsTest, MakerNamesAreStoredInTheirNormalForm) {
  site.Execute("INSERT INTO Maker VALUES ('O''Neil', 'old')");
  // The company word 株式会社 is dropped at either end, and letters and katakana become half width.
  // The apostrophe in the key must reach the database intact for the old row to be found.
  EXPECT_TRUE(UpdateMaker(database, {{L"O'Neil", L"株式会社ＡＢＣ"}, {L"新", L"ガス株式会社"}}));
  EXPECT_THAT(site.Query("SELECT * FROM Maker"), ElementsAre("O'Neil|ABC", "新|ｶﾞｽ"));
  EXPECT_FALSE(database.connection().is_open());
}

}  // namespace
}  // namespace vtdb::test
