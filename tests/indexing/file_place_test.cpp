/*
 * Checks that a file is matched to its row by its real path, and not merely by names that are
 * equal once width and kana are ignored. The fixture indexes one file as row 1 with width 10, and
 * the tests then offer namesakes whose widths tell them apart. After each call Indexed shows
 * whether that row was touched. Other tests cover files without a level-2 folder and data folders
 * given in the long path form.
 */
#include "indexing_test.h"

namespace vtdb::test {
namespace {

// Passed as the first argument of VTDB_UpdateIndex and VTDB_UpdateIndex4, so the order matters:
// kMoved is 0 and kDeleted is 4.
enum Mode { kMoved, kCopied, kRewritten, kAdded, kDeleted };

// Files whose folder names, under the catalogue's fold, are those of an indexed file, while their
// paths are not its path.
class FilePlaceTest : public IndexingTest {
 protected:
  FilePlaceTest() {
    dll.Init(site);
    indexed = Index(Living(L"05Floor\\ソファ.v3d"), NamedPart(L"indexed", 10));
  }

  std::wstring Backup(std::wstring_view below) const {
    return JoinPath({site.root(), L"Backup\\Data\\Parts\\01Living", below});
  }
  // Namesakes of the indexed file, each with a width of its own.
  std::vector<std::wstring> Others() {
    // Callers rely on this order: the first two differ in their folders, the last two only in the
    // file name.
    return {Write(Backup(L"05Floor\\ソファ.v3d"), NamedPart(L"backup", 20)),
            Write(Living(L"０５Ｆｌｏｏｒ\\ソファ.v3d"), NamedPart(L"wide", 30)),
            Write(Living(L"05Floor\\ｿﾌｧ.v3d"), NamedPart(L"narrow", 40)),
            Write(Living(L"05Floor\\そふぁ.v3d"), NamedPart(L"hiragana", 50))};
  }

  Rows Indexed() { return Files("FILE_ID, ORIGINAL, FOLDER2_ID, FILE_EXIST, WIDTH"); }

  std::wstring indexed;
};

TEST_F(FilePlaceTest, UpdatePartsInfoRewritesOnlyTheRowOfItsOwnPath) {
  const Rows before = Indexed();
  for (const std::wstring& other : Others()) {
    site.ClearLog();
    // The call gives 1 even when no row matches, so only the log and the unchanged rows show that
    // nothing was rewritten.
    EXPECT_EQ(API(VTDB_UpdatePartsInfo)(other.c_str()), 1) << ToUtf8(other);
    EXPECT_EQ(site.LogLines().back(), ToUtf8(SplitPath(other).base) + " index2に存在しない");
    EXPECT_EQ(Indexed(), before) << ToUtf8(other);
  }
  Write(indexed, NamedPart(L"changed", 11));
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(indexed.c_str()), 1);
  EXPECT_THAT(Indexed(), ElementsAre("1|ソファ.v3d|1|1|11"));
}

TEST_F(FilePlaceTest, AFileAsideFromItsFoldersIsNotTakenForTheIndexedOne) {
  const std::vector<std::wstring> others = Others();
  const std::wstring& backup = others[0];
  const std::wstring& wide = others[1];
  const Rows before = Indexed();

  // Their folders, as the file system names them, are not registered, and those outside the data
  // folder cannot be.
  EXPECT_EQ(API(VTDB_AddFolder)(backup.c_str()), 0);
  site.ClearLog();
  EXPECT_EQ(Add(backup), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::AddPartsEx error 5 フォルダが無いので追加しない 1"));
  site.ClearLog();
  // Registering the full-width folder does not make it usable, so the file is still refused at
  // level 2, with code 6.
  EXPECT_EQ(Add(Register(wide)), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::AddPartsEx error 6 フォルダが無いので追加しない 3"));
  for (const std::wstring& aside : {backup, wide}) {
    const int old4 = 0;
    const int new4 = 0;
    EXPECT_EQ(API(VTDB_UpdateIndex)(kRewritten, nullptr, aside.c_str(), nullptr, -1, -1), 0);
    EXPECT_EQ(API(VTDB_UpdateIndex)(kDeleted, aside.c_str(), nullptr, nullptr, -1, -1), 0);
    // A stray path is refused on either side, as the source of a move and as the target of a copy.
    EXPECT_EQ(API(VTDB_UpdateIndex4)(kMoved, aside.c_str(), &old4, indexed.c_str(), &new4, nullptr,
                                     -1, -1),
              0);
    EXPECT_EQ(API(VTDB_UpdateIndex4)(kCopied, indexed.c_str(), &old4, aside.c_str(), &new4, nullptr,
                                     -1, -1),
              0);
  }
  EXPECT_EQ(Indexed(), before);

  // A name in another width or kana is another file in the same folder.
  for (const std::wstring& other : {others[2], others[3]}) EXPECT_EQ(Add(other), 1);
  // Rewriting the hiragana file must reach its own row, which keeps width 50, and not the katakana
  // one with 10.
  EXPECT_EQ(API(VTDB_UpdateIndex)(kRewritten, nullptr, others[3].c_str(), nullptr, -1, -1), 1);
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(Indexed(),
              ElementsAre("1|ソファ.v3d|1|1|10", "2|ｿﾌｧ.v3d|1|1|40", "3|そふぁ.v3d|1|1|50"));
}

TEST_F(FilePlaceTest, ALevel4NameInAnotherWidthLinksNoFile) {
  AddLevel4Folders();
  const std::wstring wide = Register(Write(Living(L"05Floor\\Wide\\Ｐ\\b.v3d")));
  // This call accepts the file and gives it a row, but without a level-4 link, whereas Add refuses
  // the same path with code 8.
  EXPECT_EQ(API(VTDB_UpdateIndex)(kAdded, nullptr, wide.c_str(), nullptr, -1, -1), 1);
  EXPECT_EQ(Add(wide), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::AddPartsEx error 8 フォルダが無いので追加しない 6"));
  EXPECT_THAT(Files(), ElementsAre("ソファ.v3d", "b.v3d"));
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), IsEmpty());
}

// Such a file has no level-2 folder.
TEST_F(FilePlaceTest, AFileDirectlyInALevel1FolderRegistersNoFolder) {
  const std::wstring part = Write(Living(L"a.v3d"));
  const std::wstring material = Write(Texture(L"oak.vtb"), MaterialFile(TextureBmp(kBrownRgb), {}));
  const auto folders = [&] {
    // UNION ALL needs equal column counts, so three empty strings bring the three columns of
    // Folder1Folder2 up to the six of FolderTable2.
    return site.Query(
        "SELECT * FROM FolderTable2 UNION ALL SELECT *, '', '', '' FROM Folder1Folder2");
  };
  const Rows folders_before = folders();
  site.ClearLog();
  EXPECT_EQ(API(VTDB_AddFolder)(part.c_str()), 1);
  EXPECT_EQ(API(VTDB_AddFolderForQELEvent)(part.c_str()), 1);
  EXPECT_EQ(API(VTDB_AddFolder)(material.c_str()), 1);
  // The empty folder names show as bare slashes. The maker form has one more, and logs an empty
  // maker name after it.
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre(ToUtf8(part), "CVTDB_Lib::AddFolder PATH[/\\PARTS\\01LIVING\\//]", ToUtf8(part),
                  "CVTDB_Lib::AddFolderForQELEvent PATH[/\\PARTS\\01LIVING\\///]", "",
                  ToUtf8(material), "CVTDB_Lib::AddFolder PATH[/\\TEXTURE\\//]"));
  EXPECT_EQ(folders(), folders_before);

  // Also where an earlier registration has left a folder named after the file.
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 9, "
      "'PARTS\\01LIVING\\A.V3D');"
      "INSERT INTO Folder1Folder2 (FOLDER1_ID, FOLDER2_ID, KIND) VALUES (1, 9, 0)");
  // Both files still count as having no level-2 folder, even though the seeded folder spells out
  // the part's path.
  for (const std::wstring& file : {part, material}) {
    site.ClearLog();
    EXPECT_EQ(Add(file), 0) << ToUtf8(file);
    EXPECT_THAT(site.LogLines(),
                testing::IsSupersetOf(
                    {"CVTDB_Lib::AddPartsEx error 6 フォルダが無いので追加しない 3", ""}));
  }
  EXPECT_EQ(WalkLiving(), 1);
  // Walks the materials of level-1 folder 7, as WalkLiving does for the parts, and must not add
  // oak.vtb.
  EXPECT_EQ(API(VTDB_AddFiles)(1, 1, 7), 1);
  EXPECT_THAT(Files(), ElementsAre("ソファ.v3d"));
}

// The name of a share begins with two backslashes, as does the long form of a path.
TEST_F(FilePlaceTest, ADataFolderOnAShareHoldsItsFiles) {
  const std::wstring long_form = L"\\\\?\\";
  // The fixture indexed its file under the plain form of the data folder, and row 1 must remain
  // valid after the change.
  API(VTDB_SetCommonDataPath)((long_form + site.data_folder()).c_str());
  const std::wstring part = long_form + Write(Living(L"05Floor\\b.v3d"), NamedPart(L"b", 20));
  EXPECT_EQ(Add(part), 1);
  Write(Living(L"05Floor\\c.v3d"), NamedPart(L"c", 30));
  EXPECT_EQ(WalkLiving(), 1);
  // Written through the plain path and updated through the long one; both must lead to row 2.
  Write(Living(L"05Floor\\b.v3d"), NamedPart(L"b", 21));
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(part.c_str()), 1);
  // The new file has width 40, but a move carries over the old row's data, so row 4 shows 21. Row
  // 2 stays and is marked as absent.
  const std::wstring moved = long_form + Write(Living(L"05Floor\\d.v3d"), NamedPart(L"d", 40));
  EXPECT_EQ(API(VTDB_UpdateIndex)(kMoved, part.c_str(), moved.c_str(), nullptr, -1, -1), 1);
  EXPECT_THAT(Indexed(), ElementsAre("1|ソファ.v3d|1|1|10", "2|b.v3d|1|0|21", "3|c.v3d|1|1|30",
                                     "4|d.v3d|1|1|21"));
}

}  // namespace
}  // namespace vtdb::test
