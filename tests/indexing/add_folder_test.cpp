/*
 * Registers the folders named in a path, with and without a maker's folder, and checks the folder,
 * link and maker tables as well as the log. The plain form takes level-2 and level-3 names from
 * the path, and the maker form also takes the name below them as a maker. Level-1 folders must
 * already be known. A registration that fails at any of the tested points must leave neither a
 * folder nor a link behind.
 */
#include "indexing_test.h"

namespace vtdb::test {
namespace {

class AddFolderTest : public IndexingTest {
 protected:
  Rows Table(std::string_view name) { return site.Query(Format("SELECT * FROM %s", name)); }
  int AddFolder(const std::wstring& path) { return API(VTDB_AddFolder)(path.c_str()); }
  int AddWithMaker(const std::wstring& path) {
    return API(VTDB_AddFolderForQELEvent)(path.c_str());
  }
};

TEST_F(AddFolderTest, RegistersEachNameOnce) {
  dll.Init(site);
  site.ClearLog();
  const std::wstring path = Register(Living(L"05Door\\300Sliding\\a.v3d"));
  EXPECT_THAT(site.LogLines(),
              ElementsAre(ToUtf8(path),
                          "CVTDB_Lib::AddFolder PATH[/\\PARTS\\01LIVING\\/05DOOR/300SLIDING]"));
  Register(path);
  Register(Living(L"05door\\Hinged\\a.V3D"));
  // Hinged is already known, so the plain form stops there and Gate is not registered.
  Register(Living(L"Gate\\Hinged\\a.v3d"));
  Register(Living(L"Notes\\a.txt"));
  Register(site.data_folder() + L"\\Parts\\03Office\\05Door\\a.v3d");
  Register(Texture(L"Wood\\a.vtb"));

  // Leading digits become the last column and leave the display name: 05DOOR gives Door and 5. For
  // 300SLIDING the number is held to 255. Level-3 ids start at 1000 times the parent's id, here
  // 1000 and 1001.
  EXPECT_THAT(Table("FolderTable2"), ElementsAre("0|1|05DOOR|Door|Door|5", "1|1|WOOD|Wood|Wood|0"));
  EXPECT_THAT(Table("FolderTable3"), ElementsAre("1000|300SLIDING|Sliding|Sliding|0|1|1|255",
                                                 "1001|HINGED|Hinged|Hinged|0|1|1|0"));
  // Living and Office share level-2 folder 1 through two links, while materials count their ids
  // separately.
  EXPECT_THAT(Table("Folder1Folder2"), ElementsAre("1|1|0", "3|1|0", "7|1|1"));

  EXPECT_EQ(AddFolder(site.data_folder() + L"\\Parts\\09X\\Door\\a.v3d"), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::AddFolder error  フォルダが無いので追加しない 1"));
}

TEST_F(AddFolderTest, TheMakerFormGoesOnPastAKnownLevel3Folder) {
  dll.Init(site, kJapanese, kMakerFolderProduct);
  EXPECT_EQ(AddWithMaker(Living(L"Door\\Hinged\\Acme\\a.v3d")), 1);
  EXPECT_EQ(AddWithMaker(Living(L"Door\\Hinged\\acme\\b.v3d")), 1);
  site.ClearLog();
  // Hinged is known here too, yet Gate and the new maker are registered, and Hinged keeps its
  // single row.
  EXPECT_EQ(AddWithMaker(Living(L"Gate\\Hinged\\山田\\a.v3d")), 1);
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre(_, "CVTDB_Lib::AddFolderForQELEvent PATH[/\\PARTS\\01LIVING\\/GATE/HINGED/山田]",
                  "山田", "MAKER_ID[0]", "フォルダが無いので追加する[GATE][HINGED][山田]"));
  EXPECT_THAT(Table("MakerTable"), ElementsAre("1|ACME|||", "2|山田|||"));
  EXPECT_THAT(Table("Folder1Folder2"), ElementsAre("1|1|0", "1|2|0"));
  EXPECT_THAT(Table("FolderTable3"), testing::SizeIs(1));
}

TEST_F(AddFolderTest, AFailureWritesNothing) {
  // Each statement blocks a different step. An id of 2147483647 leaves no next one, and 1999 is
  // the last in the range 1000 to 1999 of level-2 folder 1.
  for (const char* damage :
       {"INSERT INTO FolderTable2 (KIND, FOLDER2_ID) VALUES (0, 2147483647)",
        "INSERT INTO FolderTable3 (KIND, FOLDER3_ID) VALUES (0, 1998), (0, 1999)",
        "INSERT INTO MakerTable (MAKER_ID) VALUES (2147483647)", "DROP TABLE FolderTable3",
        "ALTER TABLE MakerTable DROP COLUMN URL_EN"}) {
    // A fresh copy of the template keeps one damage from adding to the next, and Init comes last
    // so that the DLL meets the damaged catalogue.
    dll.Unload();
    WriteFileText(site.catalog_path(), ReadFileText(site.template_path()));
    site.Execute(damage);
    dll.Init(site);
    EXPECT_EQ(AddWithMaker(Living(L"Door\\Hinged\\Acme\\a.v3d")), 0) << damage;
    EXPECT_THAT(site.Query("SELECT KIND FROM Folder1Folder2 UNION "
                           "SELECT KIND FROM FolderTable2 WHERE ORIGINAL = 'DOOR'"),
                IsEmpty())
        << damage;
  }
}

}  // namespace
}  // namespace vtdb::test
