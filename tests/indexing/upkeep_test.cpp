/*
 * Tests the calls that keep a whole index in step with the disk: they set FILE_EXIST, delete the
 * rows of files and folders that are gone, and renumber the level-2 folders. The tests index
 * files, then change the disk or the tables directly and read the result with SQL. The presence
 * calls change only a flag, while the clean-ups delete rows, so much of the checking is about rows
 * that must stay. Refuse makes a chosen statement fail, to show what an error leaves behind.
 */
#include "indexing_test.h"

namespace vtdb::test {
namespace {

using UpkeepTest = IndexingTest;

TEST_F(UpkeepTest, PresenceFollowsTheDiskInTheFolderAskedFor) {
  dll.Init(site);
  const std::wstring paths[] = {
      Index(Living(L"Sofa\\Wide\\a.v3d")), Index(Living(L"Sofa\\b.v3d")),
      Index(Living(L"寝具\\布団.v3d")),
      Index(Texture(L"木目\\青.vtb"), MaterialFile(TextureBmp(kBrownRgb), {}))};
  // The rows still say 1 after this, so each 0 below shows which rows a call has tested.
  for (const std::wstring& path : paths) RemoveTree(path);

  // The arguments are kind, level and folder id, and the calls widen step by step: level 3 reaches
  // a.v3d, level 2 adds b.v3d, level 1 adds the file in 寝具. The texture is of kind 1 and stays at
  // 1.
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 3, 1000), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0", "1", "1", "1"));
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 2, 1), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0", "0", "1", "1"));
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 1, 1), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0", "0", "0", "1"));

  for (int i = 0; i < 3; ++i) Write(paths[i]);
  // Only row 2 is refused, and the round goes on past it: rows 1 and 3 return to 1 and the missing
  // texture falls to 0, though the call as a whole gives 0.
  Refuse("UPDATE ON MainTable", "new.FILE_ID = 2");
  site.ClearLog();
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 0);
  // The statement shows the row that was refused.
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::UpdateFileExists error 1", "refused",
                                           "UPDATE MainTable SET FILE_EXIST=1 WHERE FILE_ID=2"));
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1", "0", "1", "0"));
  // SQLite removes the -wal file when the last connection to the database closes.
  EXPECT_FALSE(PathExists(site.catalog_path() + L"-wal")) << "the connection is still open";
}

TEST_F(UpkeepTest, UnderMakerFoldersTheRoundTestsOnlyRowsWithAMaker) {
  site.Execute("INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, 'ACME'), (6, 'ナイキ')");
  dll.Init(site, kJapanese, kMakerFolderProduct);
  Index(Living(L"Sofa\\Wide\\Acme\\a.v3d"));
  RemoveTree(Index(Living(L"Sofa\\Wide\\Acme\\b.v3d")));
  // This file lies in no maker's folder, so the full round leaves its row at 1 although the file
  // is gone.
  RemoveTree(Index(Living(L"Sofa\\Wide\\c.v3d")));
  Index(Living(L"Sofa\\Wide\\Naiki\\d.v3d"));
  // The row of a file in a maker's folder also stands for the file of its name above that folder.
  RemoveTree(Index(Living(L"Sofa\\Wide\\Acme\\e.v3d")));
  Write(Living(L"Sofa\\Wide\\e.v3d"));
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1", "0", "1", "1", "1"));

  // One folder at a time, the files outside a maker's folder are tested too.
  Refuse("UPDATE ON MainTable");
  // Row 3 now has to change from 1 to 0, and so the call runs into the refusal.
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 3, 1000), 0);
  EXPECT_THAT(site.LogLines(), Contains("CVTDB_Lib::UpdateFileExists error 1"));
  site.Execute("DROP TRIGGER refusal");
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 3, 1000), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1", "0", "0", "1", "1"));
}

TEST_F(UpkeepTest, AFileThatIsThereOrCannotBeTestedIsNeverTakenAsMissing) {
  AddLevel4Folders();
  dll.Init(site);
  Index(Living(L"Sofa\\Wide\\P\\level4.v3d"));
  // This gives Bed its row in the folder tables but adds no file: the checks below find three file
  // rows, not four.
  Register(Living(L"Bed\\a.v3d"));
  Index(Living(L"Bed\\Wide\\borrowed_level3.v3d"));
  // The folder name of 240 characters makes the path longer than MAX_PATH, which is 260. FileTable
  // gets the names too, since the file clean-up looks for files under those.
  site.Execute(
      Format("INSERT INTO FolderTable3 VALUES (1001, '%s', '', '', 0, 1, 1, 0);"
             "INSERT INTO MainTable (FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, ORIGINAL) "
             "VALUES (1, 1, 1001, 1, 'too_long.v3d');"
             "REPLACE INTO FileTable (FILE_ID, ORIGINAL) SELECT FILE_ID, ORIGINAL FROM MainTable",
             std::string(240, 'X')));

  for (const std::wstring& data_folder : {site.data_folder(), std::wstring()}) {
    API(VTDB_SetCommonDataPath)(data_folder.c_str());
    EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
    EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 1);
    EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 1);
    EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1", "1", "1"));
    EXPECT_THAT(site.Query("SELECT FOLDER3_ID FROM FolderTable3"), ElementsAre("1000", "1001"));
  }
}

TEST_F(UpkeepTest, AnUnpluggedDataDriveCostsNoRows) {
  dll.Init(site);
  Index(Living(L"Sofa\\Wide\\a.v3d"));
  // The data folder itself is missing, so the file is marked absent, but the clean-ups must not
  // take that as a reason to delete.
  API(VTDB_SetCommonDataPath)((site.root() + L"\\unplugged").c_str());
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 1);
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0"));
  // The join shows that the folder's link to level 1 is still there as well as its level-3 row.
  EXPECT_THAT(
      site.Query("SELECT FOLDER3_ID FROM FolderTable3 JOIN Folder1Folder2 USING (FOLDER2_ID)"),
      ElementsAre("1000"));
}

TEST_F(UpkeepTest, TheFolderCleanUpSparesProtectedFoldersAndTheOtherKind) {
  // Both kinds use the ids 5 and 5000, so a clean-up that ignored KIND would delete 楢 together
  // with A.
  site.Execute(
      "INSERT INTO FolderTable1 (FOLDER1_ID, KIND, PATH) VALUES (1, 1, '\\TEXTURE\\');"
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES "
      "(0, 5, 'GONE'), (1, 5, 'WOOD'), (0, 1070, 'KEPT'), (0, 1012, '居間');"
      "INSERT INTO Folder1Folder2 SELECT 1, FOLDER2_ID, KIND FROM FolderTable2;"
      "INSERT INTO FolderTable3 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, ORIGINAL) VALUES "
      "(0, 1, 5, 5000, 'A'), (1, 1, 5, 5000, '楢'), (0, 1, 1070, 1070000, 'B'), "
      "(0, 1, 1012, 1012070, 'C'), (0, 1, 1012, 1012073, 'D')");
  CreateFolders(Texture(L"Wood\\楢"));
  CreateFolders(Living(L"居間"));
  dll.Init(site);
  const auto level3 = [&] { return site.Query("SELECT ORIGINAL FROM FolderTable3"); };

  // When a link cannot be deleted, all five level-3 rows must remain, so a failed clean-up leaves
  // no half-done work.
  Refuse("DELETE ON Folder1Folder2");
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 0);
  EXPECT_THAT(level3(), testing::SizeIs(5));

  site.Execute("DROP TRIGGER refusal");
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 1);
  // 楢 is on disk, B and C are protected by their ids, and A and D go. Folder 1012 keeps its link
  // because 居間 exists, whatever became of D.
  EXPECT_THAT(level3(), UnorderedElementsAre("楢", "B", "C"));
  EXPECT_THAT(site.Query("SELECT KIND, FOLDER2_ID FROM Folder1Folder2"),
              UnorderedElementsAre("1|5", "0|1070", "0|1012"));
}

TEST_F(UpkeepTest, EveryProtectedFolderOutlivesTheFolderCleanUp) {
  // None of these folders is on disk, and each must stay exactly when it is protected. A level-2
  // folder's link to level 1 shares its fate, whatever happens to its level-3 folders.
  struct Folder {
    int id;
    bool kept;
  };
  // Neighbouring ids mark where protection starts and ends: 1069 goes and 1070 stays, 1012072
  // stays and 1012073 goes. 1012 itself is not protected, so it loses its link while three of its
  // level-3 folders remain.
  const struct {
    Folder level2;
    std::vector<Folder> level3;
  } folders[] = {
      {{1070, true}, {{1070000, true}}},
      {{1071, true}, {{1071000, true}}},
      {{1072, true}, {{1072000, true}}},
      {{30001, true}, {{30001000, true}}},
      {{30100, true}, {{30100000, true}}},
      {{1069, false}, {{1069000, false}}},
      {{30002, false}, {{30002000, false}}},
      {{1012, false},
       {{1012069, false}, {1012070, true}, {1012071, true}, {1012072, true}, {1012073, false}}}};
  Rows kept_links, kept_level3;
  for (const auto& [level2, level3] : folders) {
    site.Execute(
        Format("INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, %d, 'F%d');"
               "INSERT INTO Folder1Folder2 VALUES (1, %d, 0)",
               level2.id, level2.id, level2.id));
    if (level2.kept) kept_links.push_back(Format("%d", level2.id));
    for (const Folder& folder : level3) {
      site.Execute(
          Format("INSERT INTO FolderTable3 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, ORIGINAL) "
                 "VALUES (0, 1, %d, %d, 'G%d')",
                 level2.id, folder.id, folder.id));
      if (folder.kept) kept_level3.push_back(Format("%d", folder.id));
    }
  }
  dll.Init(site);
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 1);
  EXPECT_THAT(site.Query("SELECT FOLDER2_ID FROM Folder1Folder2"),
              testing::UnorderedElementsAreArray(kept_links));
  EXPECT_THAT(site.Query("SELECT FOLDER3_ID FROM FolderTable3"),
              testing::UnorderedElementsAreArray(kept_level3));
}

TEST_F(UpkeepTest, TheFileCleanUpRemovesAllRowsOfLocalFilesThatAreGone) {
  AddLevel4Folders();
  dll.Init(site);
  RemoveTree(Index(Living(L"ソファ\\座椅子.v3d")));
  RemoveTree(Index(Living(L"Sofa\\installed.v3d")));
  Index(Living(L"Sofa\\Wide\\online.v3d"));
  Index(Living(L"Sofa\\Wide\\P\\local.v3d"));
  // Row 2 is given its name in FileTable, under which the clean-up looks for a file, and so it
  // goes. Row 1, left as it was indexed, stays. Row 3 has a cloud id and stays without its file.
  site.Execute(
      "UPDATE FileTable SET ORIGINAL = 'installed.v3d' WHERE FILE_ID = 2;"
      "UPDATE MainTable SET CLOUD_ID = 'PV1' WHERE FILE_ID = 3");
  // This takes both online.v3d and local.v3d off the disk; only the second, row 4, loses its rows
  // and its level-4 link.
  RemoveTree(Living(L"Sofa\\Wide"));

  EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 1);
  for (const char* table : {"MainTable", "FileTable", "InfoTable"}) {
    EXPECT_THAT(site.Query(Format("SELECT FILE_ID FROM %s ORDER BY 1", table)),
                ElementsAre("1", "3"));
  }
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), IsEmpty());
}

TEST_F(UpkeepTest, RenumberingPutsAddedFoldersBeforeInstalledOnes) {
  // 30002 and 30003 come before 10 and 11, and each group goes by name: Y 0, Z 1, A 2, b 3. Though
  // b has two links, it takes one number. FITTING is linked to 6 alone, DIVIDER is 30001 and WOOD
  // is of the other kind; these keep 99.
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL, ORDER_NUM) VALUES (0, 10, 'b', 99), "
      "(0, 11, 'A', 99), (0, 12, 'FITTING', 99), (0, 30001, 'DIVIDER', 99), (0, 30002, 'Z', 99), "
      "(0, 30003, 'Y', 99), (1, 10, 'WOOD', 99);"
      "INSERT INTO Folder1Folder2 VALUES (1, 10, 0), (3, 10, 0), (6, 11, 0), (1, 11, 0), "
      "(6, 12, 0), (1, 30001, 0), (1, 30002, 0), (1, 30003, 0), (7, 10, 1)");
  dll.Init(site);
  EXPECT_EQ(API(VTDB_UpdateFolderNumber)(), 1);
  EXPECT_THAT(site.Query("SELECT ORIGINAL, ORDER_NUM FROM FolderTable2"),
              ElementsAre("b|3", "A|2", "FITTING|99", "DIVIDER|99", "Z|1", "Y|0", "WOOD|99"));

  site.Execute("DROP TABLE Folder1Folder2");
  site.ClearLog();
  EXPECT_EQ(API(VTDB_UpdateFolderNumber)(), 0);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::UpdateFolderNumber SelectFolder2 error", _,
                                           HasSubstr("SELECT DISTINCT")));
}

// A statement that cannot be made, for a table that is missing or cannot be written, shows in the
// log with the values that it was to run with.
TEST_F(UpkeepTest, AStatementThatCannotBeMadeIsLoggedWithItsValues) {
  constexpr char kHideFileTable[] = "ALTER TABLE FileTable RENAME TO Names";
  constexpr char kShowFileTable[] = "ALTER TABLE Names RENAME TO FileTable";
  dll.Init(site);
  const std::wstring part = Index(Living(L"Sofa\\Wide\\a.v3d"));
  // The log is cleared after the damage, so that it starts with the lines of run, and the tables
  // are repaired before the return, so that the next case starts with all of them.
  const auto logged = [&](const char* damage, const char* repair, const auto& run) {
    site.Execute(damage);
    site.ClearLog();
    EXPECT_EQ(run(), 0);
    site.Execute(repair);
    return site.LogLines();
  };

  EXPECT_THAT(logged(kHideFileTable, kShowFileTable, [&] { return WalkLiving(); }),
              ElementsAre("CVTDB_Lib::AddFiles error", "no such table: FileTable",
                          HasSubstr("WHERE MainTable.ORIGINAL = 'a.v3d' AND MainTable.KIND = 0")));
  // With the file gone, its row needs a change from 1 to 0, which brings the third case below to
  // its UPDATE.
  RemoveTree(part);
  EXPECT_THAT(
      logged(kHideFileTable, kShowFileTable, [&] { return API(VTDB_UpdateFileExists)(0, 2, 1); }),
      ElementsAre("CVTDB_Lib::UpdateFileExists error 0", "no such table: FileTable",
                  HasSubstr("WHERE MainTable.FOLDER2_ID = 1 AND MainTable.KIND = 0 ")));
  // A view can be read but not updated, so the SELECT succeeds and the UPDATE fails: error 1,
  // where the failed SELECT above gave error 0.
  EXPECT_THAT(logged("ALTER TABLE MainTable RENAME TO Rows; "
                     "CREATE VIEW MainTable AS SELECT * FROM Rows",
                     "DROP VIEW MainTable; ALTER TABLE Rows RENAME TO MainTable",
                     [&] { return API(VTDB_UpdateFileExists)(0, 3, 1000); }),
              ElementsAre("CVTDB_Lib::UpdateFileExists error 1", HasSubstr("view"),
                          "UPDATE MainTable SET FILE_EXIST=0 WHERE FILE_ID=1"));
  // The clean-up looks for a file under the name that FileTable keeps for it.
  site.Execute("UPDATE FileTable SET ORIGINAL = 'a.v3d'");
  EXPECT_THAT(
      logged("ALTER TABLE InfoTable RENAME TO Infos", "ALTER TABLE Infos RENAME TO InfoTable",
             [&] { return API(VTDB_DeleteNonExistentPartsRecords)(); }),
      ElementsAre("CVTDB_Lib::DeleteNonExistentPartsRecords error", "no such table: InfoTable",
                  "DELETE FROM InfoTable WHERE FILE_ID=1"));
  // The failure at InfoTable must not cost the file its other rows.
  EXPECT_THAT(Files("FILE_ID"), ElementsAre("1"));
}

}  // namespace
}  // namespace vtdb::test
