/*
 * Tests how a file's rows are written, read, found and deleted across the tables of a real
 * catalogue file. Sofa() builds a full record, which the tests change in a few fields and pass to
 * Write(); they then look at the tables by SQL, at the name maps and at the log. A failure is
 * expected as a pair of log lines, the function and then the reason.
 */
#include "database/file_rows.h"

#include "database/file_lookup.h"
#include "database/ids.h"
#include "database/transaction.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Neighbouring ids and sizes differ, such as 4 to 8 and 900, 800, 700, so that swapped columns
// show. The apostrophes would break SQL that was pasted together from text.
Content Sofa(int file_id) {
  Content sofa{
      .file = {.jp = L"ソファ", .en = L"Sofa"},
      .main = {0,        0,   1,   20, 20000, 4,    5,       6,        7,        8,
               900,      800, 700, 1,  true,  true, 45000.5, 45001.25, L"P'001", L"O'Sofa.v3d",
               {1, 2, 3}},
      .info = {.jp = {L"名", L"型", L"値", L"備", L"色", L"特", L"材"},
               .en = {L"n", L"m", L"p", L"r", L"c", L"s", L"t"}}};
  sofa.SetFileId(file_id);
  return sofa;
}

class FileRowsTest : public DatabaseTest {
 protected:
  bool Write(const Content& content, WriteMode mode = WriteMode::kInsert) {
    return WriteFileRows(database, content, mode, host, maps);
  }

  std::wstring MappedName(int file_id) const {
    return maps.Read([&](const IdNames& names) { return names.info_map[file_id].name; });
  }
};

TEST_F(FileRowsTest, WhatIsWrittenIsReadBack) {
  const Content sofa = Sofa(3);
  ASSERT_TRUE(Write(sofa));  // there is no MainTable2, and none is needed

  // pv_flg is preset, so the comparison of main below proves nothing about it; the query checks
  // the PV_FLG column instead.
  Content read{.main = {.pv_flg = 1}};
  read.SetFileId(3);
  EXPECT_TRUE(ReadMainTable(database, 3, read.main) && ReadFileTable(database, 3, read.file) &&
              ReadInfoTable(database, 3, read.info));
  EXPECT_EQ(read.main, sofa.main);
  EXPECT_EQ(read.file.jp + read.file.en, L"ソファSofa");
  EXPECT_TRUE(read.info.jp == sofa.info.jp && read.info.en == sofa.info.en);
  EXPECT_THAT(site.Query("SELECT MAKER_ID, STYLE_ID, DEPTH, PV_FLG, PRICE_JP, SPECIAL_EN "
                         "FROM MainTable JOIN InfoTable USING (FILE_ID)"),
              ElementsAre("7|5|800|1|値|s"));
  // No LoadAll() follows the write, so the write itself has put the name into the maps.
  EXPECT_EQ(MappedName(3), L"n");
  EXPECT_FALSE(ReadMainTable(database, 4, read.main));
  EXPECT_EQ(GetNewFileID(database), 4);

  // A given date must match exactly, without one the name is enough, and -1 means no match.
  EXPECT_EQ(GetFileID(database, L"P'001", 45001.25), 3);
  EXPECT_EQ(GetFileID(database, L"P'001", std::nullopt), 3);
  EXPECT_EQ(GetFileID(database, L"P'001", 45001.0), -1);
  EXPECT_EQ(GetFileID(database, L"P002", 45002.0), -1);

  EXPECT_TRUE(DeleteMainTable(database, 3) && DeleteFileTable(database, 3));
  EXPECT_THAT(site.Query("SELECT FILE_ID FROM MainTable UNION SELECT FILE_ID FROM FileTable"),
              IsEmpty());
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

TEST_F(FileRowsTest, AnUpdateKeepsWhatItWasNotGiven) {
  site.CreateOfficePaletteTables();
  ASSERT_TRUE(Write(Sofa(1)));
  // Empty values leave the old ones: the thumbnail keeps its 3 bytes and the English name stays
  // Sofa. Info without any text removes the InfoTable row, and of the links 7 and 8 only the later
  // remains.
  Content changed = Sofa(1);
  changed.main.width = 1;
  changed.main.thumbnail.clear();
  changed.file = {1, L"椅子", L""};
  changed.info = {.file_id = 1};
  for (const int folder4_id : {7, 8}) {
    changed.main2.folder4_id = folder4_id;
    ASSERT_TRUE(Write(changed, WriteMode::kUpdate));
  }
  EXPECT_THAT(site.Query("SELECT WIDTH, THUMBNAIL, JP, EN, FOLDER4_ID FROM MainTable "
                         "JOIN FileTable USING (FILE_ID) JOIN MainTable2 USING (FILE_ID)"),
              ElementsAre("1|<3 bytes>|椅子|Sofa|8"));
  EXPECT_THAT(site.Query("SELECT * FROM InfoTable"), IsEmpty());

  // A file can have several links, and the delete takes one pair, so 9 survives when 8 goes.
  InsertMainTable2(database, {1, 9}, WriteMode::kInsert);
  DeleteMainTable2(database, {1, 8});
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), ElementsAre("1|9"));
}

TEST_F(FileRowsTest, AFileIsWrittenWholeOrNotAtAll) {
  Content in_level4 = Sofa(1);
  in_level4.main2.folder4_id = 7;
  Content without_date = Sofa(1);
  without_date.main.update_date.reset();
  EXPECT_FALSE(Write(Sofa(1), WriteMode::kUpdate));
  EXPECT_FALSE(Write(in_level4));
  EXPECT_FALSE(Write(without_date));
  {
    // Never committed, so its end takes back the inner write although that returned true.
    const Transaction abandoned(database.connection());
    EXPECT_TRUE(Write(Sofa(1)));
  }
  // The write now fails at InfoTable, and no row may remain in the other tables.
  site.Execute("DROP TABLE InfoTable");
  EXPECT_FALSE(Write(Sofa(1)));

  EXPECT_THAT(site.Query("SELECT FILE_ID FROM MainTable UNION SELECT FILE_ID FROM FileTable"),
              IsEmpty());
  // The maps must not keep a name whose rows were rolled back.
  EXPECT_EQ(MappedName(1), L"");
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::InsertMainTable error 1 ", HasSubstr("no row"),
                          "CVTDB_Lib::InsertMainTable2 error 0", "no such table: MainTable2",
                          "CVTDB_Lib::InsertMainTable error 1 ", HasSubstr("date"),
                          "CVTDB_Lib::InsertInfoTable error 0 ", "no such table: InfoTable"));
}

TEST_F(FileRowsTest, AWriteToALockedOrReadOnlyCatalogueFailsAndSaysWhy) {
  const std::string before = ReadFileText(site.catalog_path());
  {
    Connection other(site.catalog_path());
    const Transaction holds_the_lock(other);
    EXPECT_FALSE(Write(Sofa(1)));
  }
  // Closed so that the next call opens the file anew and meets the attribute.
  database.DisconnectDB();
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY);
  // This read opens the catalogue again and succeeds; only the write after it fails.
  EXPECT_EQ(GetIDFromTableEX(database, 1, 1, L"\\TEXTURE\\"), 7);
  EXPECT_FALSE(Write(Sofa(1)));
  database.DisconnectDB();

  EXPECT_THAT(site.LogLines(), ElementsAre(_, HasSubstr("locked"), _, HasSubstr("readonly")));
  EXPECT_TRUE(ReadFileText(site.catalog_path()) == before);
}

TEST_F(FileRowsTest, AFileFindsItsLevel4Link) {
  site.CreateOfficePaletteTables();
  Content in_level4 = Sofa(1);
  in_level4.main2.folder4_id = 44;
  ASSERT_TRUE(Write(in_level4) && Write(Sofa(2)));
  const auto link = [&](int file_id, int folder4_id) {
    FileLookup file{.file_id = file_id};
    FindLevel4Link(database, folder4_id, file);
    return std::make_pair(file.has_main_table2_row, file.folder4_id);
  };
  // 0 asks for whatever link the file has. Another id asks for that link alone, and stays in the
  // result when there is none.
  EXPECT_EQ(link(1, 0), std::make_pair(true, 44));   // its own
  EXPECT_EQ(link(1, 44), std::make_pair(true, 44));  // the one asked for
  EXPECT_EQ(link(1, 45), std::make_pair(false, 45));
  EXPECT_EQ(link(2, 0), std::make_pair(false, 0));
  EXPECT_THAT(site.LogLines(), IsEmpty());

  database.DisconnectDB();
  EXPECT_EQ(link(1, 0), std::make_pair(false, 0));
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::IsRecordExist error 2", _, "the catalogue is not open"));
}

TEST_F(FileRowsTest, TheMapsHoldTheNamesOfTheInterfaceLanguage) {
  // The later row for maker 7 wins. The folder of kind 7 is not kept, so looking it up gives an
  // empty text.
  site.Execute(R"(
      INSERT INTO MakerTable VALUES (7, '旧', 'Old', 'x', 'x'), (7, '新', 'New', NULL, 'url');
      INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (1, 20, 'T'), (7, 20, 'beyond');)");
  ASSERT_TRUE(Write(Sofa(1)));
  const auto show = [](const IdNames& n) {
    return n.maker_map[7].name + n.maker_map[7].url + n.style_map[2] + n.file_map[1] +
           n.info_map[1].material + std::wstring(n.Folder(2, 1, 20)) +
           std::wstring(n.Folder(2, 0, 20)) + std::wstring(n.Folder(2, 7, 20));
  };
  maps.LoadAll(database, host);
  EXPECT_EQ(maps.Read(show), L"NewurlModernSofatT");
  // The language takes effect at the next LoadAll(). The maker's NULL then reads as an empty url.
  host.ui_language = kJapanese;
  maps.LoadAll(database, host);
  EXPECT_EQ(maps.Read(show), L"新モダンソファ材T");

  // Names in both languages lead to the same id, whatever the interface language is.
  const StyleList styles = InitStyleTableMap(database);
  EXPECT_EQ(styles.at(L"モダン"), 2);
  EXPECT_EQ(styles.at(L"Modern"), 2);
}

}  // namespace
}  // namespace vtdb::test
