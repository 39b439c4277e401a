#include "indexing_test.h"

namespace vtdb::test {
namespace {

enum Mode { kMoved, kCopied, kRewritten, kAdded, kDeleted };

// Which row stands for a file, through every call that finds one by a path.
class FileRowTest : public IndexingTest {
 protected:
  int UpdatePartsInfo(const std::wstring& path) { return API(VTDB_UpdatePartsInfo)(path.c_str()); }
  int Update(int mode, const std::wstring& path) {
    const wchar_t* const old_path = mode == kDeleted ? path.c_str() : nullptr;
    const wchar_t* const new_path = mode == kDeleted ? nullptr : path.c_str();
    return API(VTDB_UpdateIndex)(mode, old_path, new_path, nullptr, -1, -1);
  }
  int Update4(int mode, const std::wstring& path) {
    const int no_level4 = 0;
    const wchar_t* const old_path = mode == kDeleted ? path.c_str() : nullptr;
    const wchar_t* const new_path = mode == kDeleted ? nullptr : path.c_str();
    return API(VTDB_UpdateIndex4)(mode, old_path, &no_level4, new_path, &no_level4, nullptr, -1,
                                  -1);
  }

  Rows Indexed() { return Files("FILE_ID, ORIGINAL, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, WIDTH"); }
};

// A copy of an indexed file below its folder, where the level split sees the same folders, or
// folders that are not registered.
struct Copy {
  const wchar_t* real;  // below Living
  const wchar_t* copy;
  int added;  // what VTDB_AddPartsEx gives for the copy, and re-indexing it as a new file
};

constexpr Copy kCopies[] = {
    {L"05Floor\\01Wood\\b1.v3d", L"05Floor\\01Wood\\old.bak\\b1.v3d", 1},
    {L"05Floor\\01Wood\\b2.v3d", L"05Floor\\01Wood\\Deeper\\Still\\b2.v3d", 0},
    {L"05Floor\\01Wood\\b3.v3d", L"05Floor\\01Wood\\Loose\\b3.v3d", 0},
    {L"05Floor\\01Wood\\P\\b4.v3d", L"05Floor\\01Wood\\P\\Deeper\\b4.v3d", 1},
    {L"05Floor\\b5.v3d", L"05Floor\\v1.2\\b5.v3d", 1},
    {L"05Floor\\01Wood\\P\\b6.v3d", L"05Floor\\01Wood\\Loose\\b6.v3d", 0},
    {L"05Floor\\01Wood\\P\\b7.v3d", L"05Floor\\01Wood\\Deeper\\Still\\b7.v3d", 0},
};

TEST_F(FileRowTest, ACopyBelowTheFilesFolderNeverTakesItsRow) {
  AddLevel4Folders();
  dll.Init(site);
  std::vector<std::wstring> copies;
  for (const Copy& entry : kCopies) {
    Index(Living(entry.real), NamedPart(L"real", 10));
    copies.push_back(Write(Living(entry.copy), NamedPart(L"copy", 20)));
  }
  const Rows before = Indexed();
  ASSERT_EQ(before.size(), std::size(kCopies));

  for (size_t index = 0; index < copies.size(); ++index) {
    const std::wstring& copy = copies[index];
    SCOPED_TRACE(ToUtf8(copy));
    EXPECT_EQ(UpdatePartsInfo(copy), 1);
    EXPECT_EQ(site.LogLines().back(), ToUtf8(SplitPath(copy).base) + " index2に存在しない");
    for (const int mode : {kRewritten, kAdded, kDeleted}) {
      const int expected = mode == kDeleted ? 1 : kCopies[index].added;
      EXPECT_EQ(Update(mode, copy), expected) << mode;
      EXPECT_EQ(Update4(mode, copy), expected) << mode;
    }
    EXPECT_EQ(Add(copy), kCopies[index].added);
    EXPECT_EQ(Indexed(), before);
  }
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_EQ(Indexed(), before);

  // Once the file itself is gone, one moved aside where the split does not look takes its row; but
  // not one of another name, nor one beside its folder.
  RemoveFile(Living(kCopies[0].real));
  const wchar_t* const strangers[] = {
      L"05Floor\\01Wood\\old.bak\\ｂ1.v3d",  // the name in another width
      L"05Floor\\01Wood v1.2\\b1.v3d",       // a folder whose name begins with the row's
  };
  for (const wchar_t* const below : strangers) {
    const std::wstring stranger = Write(Living(below), NamedPart(L"stranger", 30));
    SCOPED_TRACE(ToUtf8(stranger));
    EXPECT_EQ(UpdatePartsInfo(stranger), 1);
    EXPECT_EQ(Update(kDeleted, stranger), 1);
    EXPECT_EQ(Indexed().front(), "1|b1.v3d|1|1000|1|10");
  }
  EXPECT_EQ(UpdatePartsInfo(copies[0]), 1);
  EXPECT_EQ(Indexed().front(), "1|b1.v3d|1|1000|1|20");
  EXPECT_EQ(Update(kDeleted, copies[0]), 1);
  EXPECT_EQ(Indexed().front(), "1|b1.v3d|1|1000|0|20");
}

// A folder whose name is a maker's only in another width or kana is no maker's folder, nor is one
// that names no maker: a file there has no place, beside the maker's file or alone.
TEST_F(FileRowTest, AMakersFolderInAnotherWidthIsAnotherFolder) {
  site.Execute("INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, 'パナソニック')");
  dll.Init(site, kJapanese, kMakerFolderProduct);
  Index(Living(L"05Floor\\01Wood\\パナソニック\\b.v3d"), NamedPart(L"real", 10));
  const std::wstring copies[] = {
      Write(Living(L"05Floor\\01Wood\\ﾊﾟﾅｿﾆｯｸ\\b.v3d"), NamedPart(L"copy", 20)),
      Write(Living(L"05Floor\\01Wood\\Unknown\\b.v3d"), NamedPart(L"copy", 30)),
      Write(Living(L"05Floor\\01Wood\\ぱなそにっく\\c.v3d"), NamedPart(L"alone", 40))};
  const Rows before = Files("FILE_ID, MAKER_ID, FILE_EXIST, WIDTH");
  EXPECT_THAT(before, ElementsAre("1|5|1|10"));

  for (const std::wstring& copy : copies) {
    SCOPED_TRACE(ToUtf8(copy));
    EXPECT_EQ(UpdatePartsInfo(copy), 1);
    for (const int mode : {kRewritten, kAdded}) {
      EXPECT_EQ(Update(mode, copy), 0) << mode;
      EXPECT_EQ(Update4(mode, copy), 0) << mode;
    }
    EXPECT_EQ(Update(kDeleted, copy), 1);
    EXPECT_EQ(Add(copy), 0);
    EXPECT_THAT(
        site.LogLines(),
        Contains("CVTDB_Lib::AddPartsEx error 8 フォルダが無いので追加しない 5 (QELEvent)"));
    site.ClearLog();
  }
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_EQ(Files("FILE_ID, MAKER_ID, FILE_EXIST, WIDTH"), before);
}

// Rows that stand for the file in their level-3 folder though they name a folder below it: one
// linked to a level-4 folder that is no more than a heading, and, in the maker-folder layout, one
// that took its maker from the file. A copy moved aside below that folder would be placed where the
// row is, so it gets no row of its own, which would then take the real file's.
class RowBelowItsFolderTest : public FileRowTest {
 protected:
  void CopyGetsNoRow(bool maker_layout) {
    AddLevel4Folders();
    site.Execute("INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, 'パナソニック')");
    dll.Init(site, kJapanese, maker_layout ? kMakerFolderProduct : "100");
    const auto part = [](float width) {
      return PartFile(
          {.width = width, .chunks = {Block621({.name = L"r", .maker = L"パナソニック"})}});
    };
    const std::wstring real = Register(Write(Living(L"05Floor\\01Wood\\b.v3d"), part(10)));
    const int heading = 41;
    EXPECT_EQ(API(VTDB_UpdateIndex4)(kAdded, nullptr, nullptr, real.c_str(),
                                     maker_layout ? nullptr : &heading, nullptr, -1, -1),
              1);
    const Rows before = Files("FILE_ID, MAKER_ID, WIDTH");
    EXPECT_THAT(before, ElementsAre("1|5|10"));

    const std::wstring copy =
        Write(Living(L"05Floor\\01Wood\\old.bak\\b.v3d"), NamedPart(L"copy", 20));
    EXPECT_EQ(Add(copy), 1);
    for (const int mode : {kRewritten, kAdded}) EXPECT_EQ(Update(mode, copy), 1) << mode;
    EXPECT_EQ(WalkLiving(), 1);
    EXPECT_EQ(Files("FILE_ID, MAKER_ID, WIDTH"), before);
    Write(real, part(30));
    EXPECT_EQ(UpdatePartsInfo(real), 1);
    EXPECT_THAT(Files("FILE_ID, WIDTH"), ElementsAre("1|30"));
  }
};

TEST_F(RowBelowItsFolderTest, UnderALevel4Heading) { CopyGetsNoRow(/*maker_layout=*/false); }
TEST_F(RowBelowItsFolderTest, UnderTheMakerOfItsFile) { CopyGetsNoRow(/*maker_layout=*/true); }

// Neither file has a row yet; the walk meets the copy first, as its folder sorts before the file.
TEST_F(FileRowTest, ACopyMovedAsideGetsNoRowWhileTheFileLiesInItsPlace) {
  dll.Init(site);
  const std::wstring real =
      Register(Write(Living(L"05Floor\\01Wood\\p.v3d"), NamedPart(L"real", 10)));
  const std::wstring copy =
      Write(Living(L"05Floor\\01Wood\\old.bak\\p.v3d"), NamedPart(L"copy", 20));
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(Files("ORIGINAL, WIDTH"), ElementsAre("p.v3d|10"));

  site.Execute("DELETE FROM MainTable; DELETE FROM FileTable; DELETE FROM InfoTable");
  EXPECT_EQ(Add(copy), 1);
  EXPECT_EQ(Update(kAdded, copy), 1);
  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_EQ(Add(real), 1);
  EXPECT_THAT(Files("ORIGINAL, WIDTH"), ElementsAre("p.v3d|10"));

  // Moved aside with nothing in its place, it is the file.
  site.Execute("DELETE FROM MainTable; DELETE FROM FileTable; DELETE FROM InfoTable");
  RemoveFile(real);
  EXPECT_EQ(Add(copy), 1);
  EXPECT_THAT(Files("ORIGINAL, WIDTH"), ElementsAre("p.v3d|20"));
}

// What a host may pass for the path of an indexed file, all of which Windows opens.
TEST_F(FileRowTest, EverySpellingOfThePathReachesTheRow) {
  dll.Init(site);
  const std::wstring path = Index(Living(L"05Floor\\LongFolderName\\LongFileName.v3d"));
  std::wstring short_path(MAX_PATH, L'\0');
  short_path.resize(GetShortPathNameW(path.c_str(), short_path.data(), MAX_PATH));
  ASSERT_FALSE(short_path.empty());
  ASSERT_NE(short_path, path);
  const std::wstring spellings[] = {
      site.data_folder() + L"\\\\PARTS\\01LIVING\\05FLOOR\\LONGFOLDERNAME\\LongFileName.v3d",
      short_path,
      L"\\\\?\\" + path,
      Living(L"05Floor\\.\\LongFolderName\\..\\LongFolderName\\LongFileName.v3d"),
      // Relative to the data folder, as a selection row's folder path is.
      L"\\PARTS\\01LIVING\\05FLOOR\\LONGFOLDERNAME\\LongFileName.v3d",
      L"\\parts\\01Living\\05Floor\\LongFolderName\\LongFileName.v3d",
      L"\\PARTS\\01LIVING/05FLOOR/LongFolderName/LongFileName.v3d",
      L"/parts/01Living/05Floor/LongFolderName/LongFileName.v3d",
      L"\\PARTS\\..\\Parts\\01Living\\05Floor\\LongFolderName\\LongFileName.v3d",
  };

  int width = 100;
  for (const std::wstring& spelling : spellings) {
    SCOPED_TRACE(ToUtf8(spelling));
    Write(path, NamedPart(L"changed", static_cast<float>(++width)));
    EXPECT_EQ(UpdatePartsInfo(spelling), 1);
    EXPECT_THAT(Files("WIDTH, FILE_EXIST"), ElementsAre(Format("%d|1", width)));
    EXPECT_EQ(Add(spelling), 1);
    EXPECT_EQ(Update(kDeleted, spelling), 1);
    EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0"));
    EXPECT_EQ(Update4(kAdded, spelling), 1);
    Write(path, NamedPart(L"changed", static_cast<float>(++width)));
    EXPECT_EQ(Update(kRewritten, spelling), 1);
    EXPECT_THAT(Files("WIDTH, FILE_EXIST"), ElementsAre(Format("%d|1", width)));
  }

  // The data folder too.
  API(VTDB_SetCommonDataPath)((site.data_folder() + L"\\.\\").c_str());
  Write(path, NamedPart(L"changed", 200));
  EXPECT_EQ(UpdatePartsInfo(path), 1);
  EXPECT_EQ(Add(Write(Living(L"05Floor\\LongFolderName\\other.v3d"))), 1);
  EXPECT_THAT(Files("WIDTH"), ElementsAre("200", "100"));

  // Once the file is gone, through the short name of its folder, which still exists.
  const std::wstring folder(SplitPath(short_path).folder);
  ASSERT_NE(folder, SplitPath(path).folder);
  ASSERT_TRUE(RemoveFile(path));
  EXPECT_EQ(Update(kDeleted, JoinPath({folder, SplitPath(path).name})), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("0", "1"));

  // Back again, for the other spellings.
  Write(path, NamedPart(L"back", 200));
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(Files("WIDTH, FILE_EXIST"), ElementsAre("200|1", "100|1"));

  // Other relative paths, and device paths, name no file of the catalogue.
  const std::wstring relative = L"\\PARTS\\01LIVING\\05FLOOR\\LONGFOLDERNAME\\LongFileName.v3d";
  for (const std::wstring& other :
       {relative.substr(1), L"\\\\.\\" + path, L"\\" + path.substr(3)}) {
    SCOPED_TRACE(ToUtf8(other));
    Write(path, NamedPart(L"changed", 300));
    EXPECT_EQ(Update(kRewritten, other), 0);
    EXPECT_EQ(Update(kDeleted, other), 0);
    EXPECT_THAT(Files("WIDTH, FILE_EXIST"), ElementsAre("200|1", "100|1"));
  }
  RemoveFile(path);
  EXPECT_EQ(Update4(kDeleted, relative), 1);
  EXPECT_THAT(Files("WIDTH, FILE_EXIST"), ElementsAre("200|0", "100|1"));
}

// Folders as the synchronisation writes them: two level-2 folders with level-3 folders of names
// equal under the catalogue's fold, the other parent's listed first; and two under one parent that
// differ only in case, of which the first registered is the folder, as a lookup by name takes the
// first row.
class NamesakeFolderTest : public FileRowTest {
 protected:
  NamesakeFolderTest() {
    site.Execute(
        "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 1, '02A'), (0, 4, '04B');"
        "INSERT INTO Folder1Folder2 (FOLDER1_ID, FOLDER2_ID, KIND) VALUES (1, 1, 0), (1, 4, 0);"
        "INSERT INTO FolderTable3 (FOLDER3_ID, ORIGINAL, KIND, FOLDER2_ID, FOLDER1_ID) VALUES "
        "(4001, '05ソファ', 0, 4, 1), (1001, '05ソファ', 0, 1, 1), (4002, '07Sofa', 0, 4, 1), "
        "(1002, '07SOFA', 0, 1, 1), (1003, '03ソファ', 0, 1, 1), (4003, '03ｿﾌｧ', 0, 4, 1), "
        "(1009, '09SOFA', 0, 1, 1), (1008, '09Sofa', 0, 1, 1)");
  }

  // Each file with the level-2 and level-3 ids that lead to it.
  const std::vector<std::pair<std::wstring, std::string>> files{
      {Living(L"04B\\03ｿﾌｧ\\b.v3d"), "b.v3d|4|4003"},
      {Living(L"02A\\03ソファ\\c.v3d"), "c.v3d|1|1003"},
      {Living(L"02A\\05ソファ\\d.v3d"), "d.v3d|1|1001"},
      {Living(L"04B\\05ソファ\\e.v3d"), "e.v3d|4|4001"},
      {Living(L"02A\\07SOFA\\f.v3d"), "f.v3d|1|1002"},
      {Living(L"04B\\07Sofa\\g.v3d"), "g.v3d|4|4002"},
      {Living(L"02A\\09Sofa\\h.v3d"), "h.v3d|1|1009"}};

  Rows Expected(std::string_view more) {
    Rows rows;
    for (const auto& [path, folders] : files) rows.push_back(folders + std::string(more));
    return rows;
  }
  // In the order of the files above, whatever order the walk took.
  Rows Placed() {
    return site.Query(
        "SELECT ORIGINAL, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, WIDTH FROM MainTable ORDER BY "
        "ORIGINAL");
  }
};

TEST_F(NamesakeFolderTest, EachFileTakesTheFolderUnderItsOwnParent) {
  dll.Init(site);
  for (const auto& [path, folders] : files) Write(path, NamedPart(L"first", 10));
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walk" : "one by one");
    site.Execute("DELETE FROM MainTable; DELETE FROM FileTable; DELETE FROM InfoTable");
    if (walk) {
      EXPECT_EQ(WalkLiving(), 1);
    } else {
      for (const auto& [path, folders] : files) EXPECT_EQ(Add(path), 1) << ToUtf8(path);
    }
    EXPECT_EQ(Placed(), Expected("|1|10"));
  }

  for (const auto& [path, folders] : files) Write(path, NamedPart(L"second", 20));
  for (const auto& [path, folders] : files) EXPECT_EQ(UpdatePartsInfo(path), 1) << ToUtf8(path);
  EXPECT_EQ(Placed(), Expected("|1|20"));
  for (const auto& [path, folders] : files) Write(path, NamedPart(L"third", 30));
  for (const auto& [path, folders] : files) EXPECT_EQ(Update(kRewritten, path), 1);
  EXPECT_EQ(Placed(), Expected("|1|30"));
  for (const auto& [path, folders] : files) EXPECT_EQ(Update4(kDeleted, path), 1);
  EXPECT_EQ(Placed(), Expected("|0|30"));
  for (const auto& [path, folders] : files) EXPECT_EQ(Update(kAdded, path), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_EQ(Placed(), Expected("|1|30"));
}

// Rows to which a lookup by the name alone gave the other parent's level-3 id.
TEST_F(NamesakeFolderTest, ReReadingARowGivesItTheLevel3FolderOfItsOwnParent) {
  dll.Init(site);
  const std::wstring d = Write(Living(L"02A\\05ソファ\\d.v3d"), NamedPart(L"d", 10));
  const std::wstring f = Write(Living(L"02A\\07SOFA\\f.v3d"), NamedPart(L"f", 10));
  for (const std::wstring& path : {d, f}) EXPECT_EQ(Add(path), 1);
  site.Execute("UPDATE MainTable SET FOLDER3_ID = FOLDER3_ID + 3000");
  EXPECT_THAT(Placed(), ElementsAre("d.v3d|1|4001|1|10", "f.v3d|1|4002|1|10"));

  Write(d, NamedPart(L"d", 20));
  EXPECT_EQ(UpdatePartsInfo(d), 1);
  Write(f, NamedPart(L"f", 20));
  EXPECT_EQ(Update(kRewritten, f), 1);
  EXPECT_THAT(Placed(), ElementsAre("d.v3d|1|1001|1|20", "f.v3d|1|1002|1|20"));
}

// The parent's own folder of the name is stored in another width than it has on disk, and the
// other parent's, listed first, as on disk.
TEST_F(NamesakeFolderTest, AFolderOfTheNameElsewhereIsNotTakenForTheParentsOwn) {
  site.Execute(
      "INSERT INTO FolderTable3 (FOLDER3_ID, ORIGINAL, KIND, FOLDER2_ID, FOLDER1_ID) VALUES "
      "(4005, '08ソファ', 0, 4, 1), (1005, '08ｿﾌｧ', 0, 1, 1)");
  dll.Init(site);
  const std::wstring own = Write(Living(L"02A\\08ソファ\\x.v3d"), NamedPart(L"x", 10));
  const std::wstring other = Write(Living(L"04B\\08ソファ\\y.v3d"), NamedPart(L"y", 20));
  EXPECT_EQ(Add(own), 0);
  EXPECT_THAT(site.LogLines(),
              ElementsAre(_, _, _, "CVTDB_Lib::AddPartsEx error 7 フォルダが無いので追加しない 4",
                          "08ソファ"));
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(Update(kAdded, own), 0);
  EXPECT_THAT(Placed(), ElementsAre("y.v3d|4|4005|1|20"));
}

// One file name in both namesake level-3 folders, and level-4 folders of one name under each, the
// other parent's listed first, as the office palette's list writes them.
TEST_F(NamesakeFolderTest, EveryCallReachesTheRowUnderTheFilesOwnParent) {
  site.CreateOfficePaletteTables();
  site.Execute(
      "INSERT INTO FolderTable4 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FOLDER4_ID, ORIGINAL) "
      "VALUES (0, 1, 4, 4001, 400101, 'P'), (0, 1, 1, 1001, 100101, 'P')");
  dll.Init(site);
  const std::wstring own = Write(Living(L"02A\\05ソファ\\n.v3d"), NamedPart(L"n", 10));
  const std::wstring other = Write(Living(L"04B\\05ソファ\\n.v3d"), NamedPart(L"n", 20));
  const std::wstring own4 = Write(Living(L"02A\\05ソファ\\P\\m.v3d"), NamedPart(L"m", 30));
  const std::wstring other4 = Write(Living(L"04B\\05ソファ\\P\\m.v3d"), NamedPart(L"m", 40));
  const int own_level4 = 100101;
  const int other_level4 = 400101;
  const auto update4 = [&](int mode, const std::wstring& old_path, int old_level4,
                           const std::wstring& new_path, int new_level4) {
    return API(VTDB_UpdateIndex4)(mode, old_path.empty() ? nullptr : old_path.c_str(), &old_level4,
                                  new_path.empty() ? nullptr : new_path.c_str(), &new_level4,
                                  nullptr, -1, -1);
  };
  // Ordered by the width, which tells the files apart.
  const auto placed = [&] {
    return site.Query(
        "SELECT ORIGINAL, FOLDER2_ID, FOLDER3_ID, coalesce(FOLDER4_ID, 0), FILE_EXIST, WIDTH "
        "FROM MainTable LEFT JOIN MainTable2 USING (FILE_ID) ORDER BY WIDTH, FILE_ID");
  };

  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walk" : "one by one");
    site.Execute(
        "DELETE FROM MainTable; DELETE FROM MainTable2; DELETE FROM FileTable; "
        "DELETE FROM InfoTable");
    if (walk) {
      EXPECT_EQ(WalkLiving(), 1);
    } else {
      for (const std::wstring& path : {own, other, own4, other4}) EXPECT_EQ(Add(path), 1);
    }
    EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1001|0|1|10", "n.v3d|4|4001|0|1|20",
                                      "m.v3d|1|1001|100101|1|30", "m.v3d|4|4001|400101|1|40"));
  }

  // Re-read: each call rewrites its own file's row and no other.
  Write(own, NamedPart(L"n", 11));
  EXPECT_EQ(UpdatePartsInfo(own), 1);
  Write(other, NamedPart(L"n", 21));
  EXPECT_EQ(Update(kRewritten, other), 1);
  Write(own4, NamedPart(L"m", 31));
  EXPECT_EQ(update4(kRewritten, L"", 0, own4, own_level4), 1);
  Write(other4, NamedPart(L"m", 41));
  EXPECT_EQ(UpdatePartsInfo(other4), 1);
  EXPECT_EQ(update4(kAdded, L"", 0, other4, other_level4), 1);
  EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1001|0|1|11", "n.v3d|4|4001|0|1|21",
                                    "m.v3d|1|1001|100101|1|31", "m.v3d|4|4001|400101|1|41"));
  EXPECT_EQ(update4(kDeleted, own4, own_level4, L"", 0), 1);
  EXPECT_EQ(Update(kDeleted, other), 1);
  EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1001|0|1|11", "n.v3d|4|4001|0|0|21",
                                    "m.v3d|1|1001|100101|0|31", "m.v3d|4|4001|400101|1|41"));
  EXPECT_EQ(update4(kAdded, L"", 0, own4, own_level4), 1);
  EXPECT_EQ(Update(kAdded, other), 1);

  // Moved to the other parent's namesake folder, and copied into one.
  const std::wstring moved = Living(L"02A\\07SOFA\\n.v3d");
  ASSERT_TRUE(CreateDirectoryW(Living(L"02A\\07SOFA").c_str(), nullptr));
  ASSERT_TRUE(MoveFileW(other.c_str(), moved.c_str()));
  EXPECT_EQ(update4(kMoved, other, 0, moved, 0), 1);
  const std::wstring copied = Write(Living(L"04B\\07Sofa\\P\\m.v3d"), NamedPart(L"m", 31));
  site.Execute(
      "INSERT INTO FolderTable4 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FOLDER4_ID, ORIGINAL) "
      "VALUES (0, 1, 4, 4002, 400201, 'P')");
  EXPECT_EQ(update4(kCopied, own4, own_level4, copied, 400201), 1);
  EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1001|0|1|11", "n.v3d|4|4001|0|0|21",
                                    "n.v3d|1|1002|0|1|21", "m.v3d|1|1001|100101|1|31",
                                    "m.v3d|4|4002|400201|1|31", "m.v3d|4|4001|400101|1|41"));

  // Deleted on disk: only the row of the file that is gone.
  ASSERT_TRUE(RemoveFile(own));
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1001|0|0|11", "n.v3d|4|4001|0|0|21",
                                    "n.v3d|1|1002|0|1|21", "m.v3d|1|1001|100101|1|31",
                                    "m.v3d|4|4002|400201|1|31", "m.v3d|4|4001|400101|1|41"));
  ASSERT_TRUE(RemoveFile(other4));
  // The clean-up tests a file by the name that its installation recorded.
  site.Execute(
      "UPDATE FileTable SET ORIGINAL = "
      "(SELECT ORIGINAL FROM MainTable WHERE MainTable.FILE_ID = FileTable.FILE_ID)");
  EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 1);
  EXPECT_THAT(placed(), ElementsAre("n.v3d|1|1002|0|1|21", "m.v3d|1|1001|100101|1|31",
                                    "m.v3d|4|4002|400201|1|31"));
}

// A row in the file's own level-3 folder to which a lookup by the name alone gave the other
// parent's level-3 id, beside a level-4 folder of that folder.
class OtherParentsIdTest : public NamesakeFolderTest {
 protected:
  OtherParentsIdTest() {
    site.CreateOfficePaletteTables();
    site.Execute(
        "INSERT INTO FolderTable4 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FOLDER4_ID, ORIGINAL) "
        "VALUES (0, 1, 1, 1001, 100101, 'P')");
  }
  void GiveItTheOtherParentsId() { site.Execute("UPDATE MainTable SET FOLDER3_ID = 4001"); }
  Rows Placed() {
    return site.Query(
        "SELECT ORIGINAL, FOLDER3_ID, coalesce(FOLDER4_ID, 0), FILE_EXIST, WIDTH "
        "FROM MainTable LEFT JOIN MainTable2 USING (FILE_ID) ORDER BY WIDTH");
  }

  const std::wstring above = Living(L"02A\\05ソファ\\d.v3d");
  const int level4 = 100101;
};

// The row above still stands for the file there.
TEST_F(OtherParentsIdTest, AFileGoneFromALevel4FolderIsNotPresentForTheRowAbove) {
  dll.Init(site);
  EXPECT_EQ(Add(Write(above, NamedPart(L"above", 10))), 1);
  GiveItTheOtherParentsId();
  const std::wstring in_p = Living(L"02A\\05ソファ\\P\\d.v3d");
  EXPECT_EQ(Add(Write(in_p, NamedPart(L"p", 20))), 1);
  EXPECT_THAT(Placed(), ElementsAre("d.v3d|4001|0|1|10", "d.v3d|1001|100101|1|20"));

  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "every folder" : "one folder");
    const auto update_presence = [&] {
      return round ? API(VTDB_UpdateFileExistsAll)() : API(VTDB_UpdateFileExists)(0, 2, 1);
    };
    Write(in_p, NamedPart(L"p", 20));
    EXPECT_EQ(update_presence(), 1);
    ASSERT_TRUE(RemoveFile(in_p));
    EXPECT_EQ(update_presence(), 1);
    EXPECT_THAT(Placed(), ElementsAre("d.v3d|4001|0|1|10", "d.v3d|1001|100101|0|20"));
  }
}

// Its file linked to a level-4 folder that is only a heading, a copy moved aside below that folder
// would be placed where the row is.
TEST_F(OtherParentsIdTest, ACopyMovedAsideBelowItsHeadingGetsNoRow) {
  dll.Init(site);
  Write(above, NamedPart(L"above", 10));
  EXPECT_EQ(
      API(VTDB_UpdateIndex4)(kAdded, nullptr, nullptr, above.c_str(), &level4, nullptr, -1, -1), 1);
  GiveItTheOtherParentsId();
  const std::wstring copy =
      Write(Living(L"02A\\05ソファ\\P\\old.bak\\d.v3d"), NamedPart(L"copy", 20));
  const Rows before = Placed();
  EXPECT_THAT(before, ElementsAre("d.v3d|4001|100101|1|10"));
  EXPECT_EQ(Add(copy), 1);
  EXPECT_EQ(Update(kAdded, copy), 1);
  EXPECT_EQ(Update4(kAdded, copy), 1);
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(Placed(), before);
}

// The materials of the issue as a host met it: each file takes the level-3 folder of its own
// level-2 folder, where the other parent's namesake is listed first.
TEST_F(FileRowTest, MaterialsTakeTheLevel3FolderOfTheirOwnParent) {
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (1, 1, '02A'), (1, 4, '04B');"
      "INSERT INTO Folder1Folder2 (FOLDER1_ID, FOLDER2_ID, KIND) VALUES (7, 1, 1), (7, 4, 1);"
      "INSERT INTO FolderTable3 (FOLDER3_ID, ORIGINAL, KIND, FOLDER2_ID, FOLDER1_ID) VALUES "
      "(4001, '05ソファ', 1, 4, 7), (1001, '05ソファ', 1, 1, 7), (4002, '07Sofa', 1, 4, 7), "
      "(1002, '07SOFA', 1, 1, 7), (1003, '03ソファ', 1, 1, 7), (4003, '03ｿﾌｧ', 1, 4, 7)");
  dll.Init(site);
  const std::wstring files[] = {Texture(L"02A\\05ソファ\\d.vtb"), Texture(L"02A\\07SOFA\\f.vtb"),
                                Texture(L"04B\\03ｿﾌｧ\\b.vtb")};
  for (const std::wstring& path : files) Write(path, MaterialFile(TextureBmp(kBrownRgb), {}));
  const auto placed = [&] {
    return site.Query(
        "SELECT ORIGINAL, FOLDER2_ID, FOLDER3_ID, FILE_EXIST FROM MainTable ORDER BY ORIGINAL");
  };
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walk" : "one by one");
    site.Execute("DELETE FROM MainTable; DELETE FROM FileTable; DELETE FROM InfoTable");
    if (walk) {
      EXPECT_EQ(API(VTDB_AddFiles)(1, 1, 7), 1);
    } else {
      for (const std::wstring& path : files) EXPECT_EQ(Add(path), 1) << ToUtf8(path);
    }
    EXPECT_THAT(placed(), ElementsAre("b.vtb|4|4003|1", "d.vtb|1|1001|1", "f.vtb|1|1002|1"));
  }
  // Re-reading writes the file's date again.
  site.Execute("UPDATE MainTable SET UPDATE_DATE = NULL");
  for (const std::wstring& path : files) {
    EXPECT_EQ(UpdatePartsInfo(path), 1);
    EXPECT_EQ(Update4(kDeleted, path), 1);
  }
  EXPECT_THAT(placed(), ElementsAre("b.vtb|4|4003|0", "d.vtb|1|1001|0", "f.vtb|1|1002|0"));
  EXPECT_THAT(site.Query("SELECT count(*) FROM MainTable WHERE UPDATE_DATE IS NULL"),
              ElementsAre("0"));
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(placed(), ElementsAre("b.vtb|4|4003|1", "d.vtb|1|1001|1", "f.vtb|1|1002|1"));
}

TEST_F(FileRowTest, Folder1090IsFoundUnderItsNameOnDiskWhereverAPathMeetsIt) {
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 1090, '90ﾋﾞﾙ･ﾏﾝｼｮﾝ');"
      "INSERT INTO Folder1Folder2 (FOLDER1_ID, FOLDER2_ID, KIND) VALUES (1, 1090, 0)");
  dll.Init(site);
  const std::wstring a = Write(Living(L"90ﾏﾝｼｮﾝ\\a.v3d"), NamedPart(L"a", 10));
  EXPECT_EQ(Add(a), 1);
  Write(a, NamedPart(L"a", 11));
  EXPECT_EQ(UpdatePartsInfo(a), 1);
  Write(Living(L"90ﾏﾝｼｮﾝ\\b.v3d"), NamedPart(L"b", 20));
  EXPECT_EQ(API(VTDB_AddFiles)(0, 2, 1090), 1);
  const std::wstring c = Register(Write(Living(L"90ﾏﾝｼｮﾝ\\Low\\c.v3d"), NamedPart(L"c", 30)));
  EXPECT_EQ(API(VTDB_AddFiles)(0, 2, 1090), 1);
  EXPECT_THAT(Files("ORIGINAL, FOLDER2_ID, FOLDER3_ID, WIDTH"),
              ElementsAre("a.v3d|1090|0|11", "b.v3d|1090|0|20", "c.v3d|1090|1090000|30"));
  EXPECT_THAT(site.Query("SELECT FOLDER2_ID FROM FolderTable2"), ElementsAre("1090"));
}

// A namesake above in another letter case is one too: names compare without case.
TEST_F(FileRowTest, AFileGoneFromALevel4FolderIsNotPresentForANamesakeAbove) {
  AddLevel4Folders();
  dll.Init(site);
  const std::wstring in_p = Index(Living(L"05Floor\\Wide\\P\\a.v3d"), NamedPart(L"p", 10));
  Index(Living(L"05Floor\\Wide\\a.v3d"), NamedPart(L"above", 20));
  const std::wstring in_q = Index(Living(L"05Floor\\Wide\\Q\\c.v3d"), NamedPart(L"q", 30));
  Index(Living(L"05Floor\\Wide\\C.V3D"), NamedPart(L"above", 40));
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), ElementsAre("1|41", "3|42"));
  RemoveFile(in_p);
  RemoveFile(in_q);
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 2, 1), 1);
  EXPECT_THAT(Files("FILE_EXIST, WIDTH"), ElementsAre("0|10", "1|20", "0|30", "1|40"));
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(Files("FILE_EXIST, WIDTH"), ElementsAre("0|10", "1|20", "0|30", "1|40"));
}

TEST_F(FileRowTest, FoldersAreRegisteredOnlyWhereFilesCanBePlaced) {
  site.Execute("INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, 'パナソニック')");
  dll.Init(site);
  Register(Living(L"05Floor\\Wood\\a.v3d"));
  const auto folders = [&] {
    return site.Query(
        "SELECT ORIGINAL, FOLDER2_ID FROM FolderTable2 UNION ALL "
        "SELECT ORIGINAL, FOLDER3_ID FROM FolderTable3 UNION ALL "
        "SELECT FOLDER1_ID, FOLDER2_ID FROM Folder1Folder2 UNION ALL "
        "SELECT JP, MAKER_ID FROM MakerTable");
  };
  const Rows before = folders();

  const std::wstring outside = site.root() + L"\\Backup\\Data\\Parts\\01Living\\06Door\\a.v3d";
  EXPECT_EQ(API(VTDB_AddFolder)(outside.c_str()), 0);
  EXPECT_THAT(site.LogLines(),
              Contains("CVTDB_Lib::AddFolder error  フォルダが無いので追加しない 1"));
  const std::wstring wide = Living(L"０５Ｆｌｏｏｒ\\Stone\\a.v3d");
  EXPECT_EQ(API(VTDB_AddFolder)(wide.c_str()), 1);
  EXPECT_EQ(API(VTDB_AddFolderForQELEvent)(wide.c_str()), 1);
  const std::wstring other_maker = Living(L"05Floor\\Stone\\ﾊﾟﾅｿﾆｯｸ\\a.v3d");
  EXPECT_EQ(API(VTDB_AddFolderForQELEvent)(other_maker.c_str()), 1);
  EXPECT_EQ(folders(), before);

  // Another letter case is the same folder.
  Register(Living(L"05FLOOR\\Stone\\a.v3d"));
  EXPECT_THAT(folders(),
              ElementsAre("05FLOOR|1", "WOOD|1000", "STONE|1001", "1|1", "パナソニック|5"));
}

}  // namespace
}  // namespace vtdb::test
