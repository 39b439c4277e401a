/*
 * Fills the folder tables through the folder update, which reads from the service (argument 1) or
 * from XML copies on disk (argument 0), and through the office palette call. Failures are forced
 * by server errors, damaged or absent copies and refused inserts, and a later call must then
 * complete the work. The last test needs no service: it calls the functions that rename folders
 * directly on a database.
 */
#include "online/sync/content_folders.h"
#include "support/database_test.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

class FolderTablesTest : public SyncTest {
 protected:
  void WriteCopy(const std::wstring& name, const std::string& text) const {
    WriteFileText(Format(L"%s\\PARTS\\pvmap%s.xml", data_folder, name), text);
  }

  // No code page holds all of this name.
  const std::wstring data_folder = site.root() + L"\\データ-données-данные";
};

TEST_F(FolderTablesTest, TheProductsMissingFoldersAreAddedFromTheService) {
  // The user's own names for folder 5000 must outlast the update, which may only add folders that
  // are not there.
  site.Execute("INSERT INTO FolderTable2 VALUES (1, 5000, 'mine', '私', 'Mine', 7)");
  Publish({.parts = 25});
  dll.Init(site);

  // One reply fails in each round, and no folder may be stored from the lists that did arrive.
  // Forgetting the answers lets the next round fail on its own list alone.
  for (const char* list : {"BC&language=001", "CP"}) {
    service.Answer(list, kServerError);
    EXPECT_EQ(API(VTDB_UpdateFolderAll)(1), 0);
    EXPECT_EQ(Count("FolderTable3"), 0);
    service.ForgetAnswers();
  }

  // Each item links a first, second and third level: 3, 5001 and 5001000, for example. Folder 5001
  // occurs twice but may give only one row in FolderTable2 and in Folder1Folder2.
  service.Answer("CP", {"<RDT><I><M>1</M><S>5000</S><B>5000001</B></I><I><M>3</M><S>5001</S>"
                        "<B>5001000</B></I><I><M>3</M><S>5001</S><B>5001001</B></I></RDT>"});
  service.TakeRequests();
  // The second run finds the folders in place and must not add them again.
  for (int run = 0; run < 2; ++run) EXPECT_EQ(API(VTDB_UpdateFolderAll)(1), 1);
  EXPECT_THAT(service.TakeTargets(),
              Contains("/cgi-bin/dvpv_master.pl?date=2007-09-17&from=1&master=CP"));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable3"),
              ElementsAre("5000001|01F5000001|フォルダ5000001|Folder 5000001|0|5000|1|1",
                          StartsWith("5001000|"), StartsWith("5001001|")));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable2"),
              ElementsAre("1|5000|mine|私|Mine|7", "0|5001|01F5001|フォルダ5001|Folder 5001|1"));
  EXPECT_THAT(site.Query("SELECT * FROM Folder1Folder2"), ElementsAre("3|5001|0"));
}

TEST_F(FolderTablesTest, OfflineCopiesServeAsWell) {
  dll.Init(site);
  API(VTDB_SetCommonDataPath)(data_folder.c_str());
  WriteCopy(
      L"SC0",
      "\xEF\xBB\xBF<RDT><I><ID>20</ID><NAME>壁</NAME><LID>T</LID><FOLDER>05W</FOLDER></I></RDT>");
  // An empty or broken copy is logged and passed over, while an absent one fails the call. The
  // first call therefore fails until BC1 exists, and the second because FolderTablefromWeb is
  // still to come.
  WriteCopy(L"SC1", "");
  WriteCopy(L"BC0", "<RDT><I>");
  EXPECT_EQ(API(VTDB_UpdateFolderAll)(0), 0);
  WriteCopy(L"BC1",
            "<RDT><I><ID>21</ID><NAME>Tile</NAME><LID>T</LID><FOLDER>T</FOLDER></I>"
            "<I><ID>22</ID><FOLDER>..\\x</FOLDER></I></RDT>");
  EXPECT_EQ(API(VTDB_UpdateFolderAll)(0), 0);
  WriteCopy(L"FolderTablefromWeb", "<RDT><I><M>7</M><S>20</S><B>21</B></I><I><B>22</B></I></RDT>");

  // Drops the lines of the two failed calls, so that the log below is that of the successful one.
  site.ClearLog();
  EXPECT_EQ(API(VTDB_UpdateFolderAll)(0), 1);
  // The Japanese name is empty because BC0 was broken; the English one comes from BC1.
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable3"), ElementsAre("21|T||Tile|1|20|7|0"));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable2"), ElementsAre("1|20|05W|壁||5"));
  EXPECT_THAT(site.Query("SELECT * FROM Folder1Folder2"), ElementsAre("7|20|1"));
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::GetPVFolderOfflineMode ptree_bad_path", _,
                  "CVTDB_Lib::GetPVFolderOfflineMode folder3 ptree_error", _,
                  "CVTDB_Lib::GetPVFolderOfflineMode folder3 skipped an unsafe item: ..\\x"));
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
}

TEST_F(FolderTablesTest, AFolderUpdateThatFailsLeavesAllItsWorkToTheNext) {
  Publish({.parts = 15});
  dll.Init(site);
  Refuse("INSERT ON FolderTable2 WHEN NEW.FOLDER2_ID = 5001");
  EXPECT_EQ(API(VTDB_UpdateFolderAll)(1), 0);
  // A sum of zero means that the refusal in FolderTable2 left no rows in the other two tables
  // either.
  EXPECT_EQ(Count("FolderTable3") + Count("FolderTable2") + Count("Folder1Folder2"), 0);
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::UpdateFolderTableAll(Update FolderTable2) error 2", "refused"));

  StopRefusing();
  EXPECT_EQ(API(VTDB_UpdateFolderAll)(1), 1);
  EXPECT_EQ(Count("FolderTable3 JOIN FolderTable2 USING (FOLDER2_ID) "
                  "JOIN Folder1Folder2 USING (FOLDER2_ID)"),
            3);
}

TEST_F(FolderTablesTest, AnOfficePaletteFillThatFailedIsCompletedByTheNextCall) {
  site.Execute(
      "INSERT INTO MainTable (FILE_ID, CLOUD_ID, UPDATE_DATE) "
      "VALUES (7, 'P000000', 40000), (8, 'P000001', 40000), (9, 'P000020', 50000)");
  Publish({.parts = 25});
  dll.Init(site);

  // The replies fail at later and later points of the fill. Loading the library anew after each
  // round means that progress can only be known from the catalogue, not from memory.
  for (const char* request : {"BS&language=001", "count.*2021-09-22", "list.*2023-01-18"}) {
    service.Answer(request, kServerError);
    EXPECT_EQ(API(VTDB_CreateTableForOfficePalette)(), 0) << request;
    service.ForgetAnswers();
    dll.Unload();
    dll.Init(site);
  }
  // Without its row, content 8 needs an insert again, which the trigger then refuses.
  site.Execute("DELETE FROM MainTable2 WHERE FILE_ID = 8");
  Refuse("INSERT ON MainTable2");
  EXPECT_EQ(API(VTDB_CreateTableForOfficePalette)(), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::UpdateMainTable2ForYOX(Update MainTable2) error "));
  StopRefusing();

  service.TakeRequests();
  EXPECT_EQ(API(VTDB_CreateTableForOfficePalette)(), 1);
  // The completing call starts again at 2019-02-01, not at the later dates whose requests had
  // failed.
  EXPECT_EQ(Requested("dvpv_list").at(0),
            "/cgi-bin/dvpv_list.pl?date=2019-02-01&from=0&v3d=1&vtb=0&bac=0&product=100"
            "&language=001&limit=1000&Page=0");
  // Every date lists the same parts, and the row of P000020 is newer than its list.
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), ElementsAre("7|500000001", "8|0"));
  EXPECT_THAT(
      site.Query("SELECT * FROM FolderTable4"),
      ElementsAre("500000001|01F500000001|フォルダ500000001|Folder 500000001|0|5000000|5000|1|1",
                  StartsWith("500200001|")));

  // Once the fill is complete, a further call succeeds without asking the service for anything.
  EXPECT_EQ(API(VTDB_CreateTableForOfficePalette)(), 1);
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
}

TEST_F(DatabaseTest, RenamingAFolderKeepsTheRestOfItsRow) {
  site.CreateOfficePaletteTables();
  // Folder 20 has two rows under 1 and one under 0. The rename leaves a single row under 1 and
  // does not touch the one under 0.
  site.Execute(R"(
      INSERT INTO FolderTable2 VALUES (1, 20, 'o', 'Ja', 'Ea', 12), (1, 20, 'copy', '', '', 0),
                                      (0, 20, 'other', 'J', 'E', 1);
      INSERT INTO FolderTable3 VALUES (30, 'o', 'Ja', 'Ea', 1, 20, 7, 12);
      INSERT INTO FolderTable4 VALUES (40, 'o', 'Ja', 'Ea', 1, 30, 20, 7, 12);)");
  // The 3 and the x differ from the stored values on purpose: neither may reach the row. In
  // FolderTable2 only the English name changes, while the other two tables take both names.
  EXPECT_TRUE(UpdateFolderTable2(database, {0, 20, 3, L"x", L"Jb", L"Eb"}));
  EXPECT_TRUE(UpdateFolderTable3(database, {0, 1, 20, 30, 3, L"x", L"Jb", L"Eb"}));
  // Folder 30 lies under 20, not 21, so no row matches. That counts as success and changes
  // nothing.
  EXPECT_TRUE(UpdateFolderTable3(database, {0, 1, 21, 30, 3, L"x", L"not", L"there"}));
  EXPECT_TRUE(UpdateFolderTable4(database, {0, 1, 20, 30, 40, 3, L"x", L"Jb", L"Eb"}));
  // This call fails and is logged, and the row keeps the names that the call before it gave.
  EXPECT_FALSE(
      UpdateFolderTable4(database, {0, 1, 20, 30, 40, 3, L"x", L"", std::wstring(256, 'x')}));

  EXPECT_THAT(site.Query("SELECT * FROM FolderTable2"),
              ElementsAre("1|20|o|Ja|Eb|12", "0|20|other|J|E|1"));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable3"), ElementsAre("30|o|Jb|Eb|1|20|7|12"));
  EXPECT_THAT(site.Query("SELECT * FROM FolderTable4"), ElementsAre("40|o|Jb|Eb|1|30|20|7|12"));
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::UpdateFolderTable4 error 2", _));
}

}  // namespace
}  // namespace vtdb::test
