/*
 * Drives the calls that update single rows of the index after a file was moved, copied, rewritten,
 * added or deleted. The tests put files on disk and rows in the index, call the API and read the
 * tables back with SQL. File ids follow the order in which files reach the index, so the expected
 * rows depend on the order of the calls.
 */
#include "indexing_test.h"

namespace vtdb::test {
namespace {

// The values go to the API as plain numbers from 0 to 4, so their order is part of the interface;
// 5 is refused.
enum Mode { kMoved, kCopied, kRewritten, kAdded, kDeleted };

class ReindexTest : public IndexingTest {
 protected:
  static const wchar_t* OrNull(const std::wstring& path) {
    return path.empty() ? nullptr : path.c_str();
  }

  // The last two arguments take row indexes of the current selection; -1 is passed because these
  // tests select nothing.
  int Update(int mode, const std::wstring& from, const std::wstring& to,
             const std::wstring& side_car = L"") {
    return API(VTDB_UpdateIndex)(mode, OrNull(from), OrNull(to), OrNull(side_car), -1, -1);
  }
  int Update4(int mode, const std::wstring& from, int from4, const std::wstring& to, int to4) {
    return API(VTDB_UpdateIndex4)(mode, OrNull(from), &from4, OrNull(to), &to4, nullptr, -1, -1);
  }

  Rows Listing() {
    return site.Query(
        "SELECT FILE_ID, JP, FILE_EXIST, FOLDER2_ID, WIDTH, NAME_JP, ORDER_NUM, CLOUD_ID "
        "FROM MainTable JOIN FileTable USING (FILE_ID) JOIN InfoTable USING (FILE_ID) "
        "ORDER BY FILE_ID");
  }
  Rows Links() { return site.Query("SELECT * FROM MainTable2 ORDER BY 1, 2"); }
};

TEST_F(ReindexTest, EachModeCopiesRefreshesOrReadsTheRows) {
  dll.Init(site);
  const std::wstring a = Index(Living(L"Sofa\\a.v3d"), NamedPart(L"first", 10));
  // What is in these files shows only in rows that were read from them.
  const std::wstring b = Register(Write(Living(L"寝具\\b.v3d"), NamedPart(L"second", 20)));
  const std::wstring c = Write(Living(L"寝具\\椅子.v3d"), NamedPart(L"third", 30));
  const std::wstring d = Write(Living(L"寝具\\d.v3d"), NamedPart(L"fourth", 40));
  const std::wstring side_car = site.root() + L"\\side.xml";
  WriteFileText(side_car, "<RE_DATA><PARTS>PV7</PARTS></RE_DATA>");
  WriteFileText(Living(L"寝具\\d.xml"), "<RE_DATA><PARTS>PV8</PARTS></RE_DATA>");

  // Row 2 takes width 10 and the name first from a, not the 20 and second in b's own file, and its
  // cloud id from the side car. Row 1 falls to FILE_EXIST 0 although a is still on disk.
  EXPECT_EQ(Update(kMoved, a, b, side_car), 1);
  // Paths relative to the data folder, as a selection gives them, beside full ones.
  EXPECT_EQ(Update(kCopied, L"\\PARTS\\01LIVING\\寝具\\b.v3d", c), 1);
  EXPECT_EQ(Update(kAdded, L"", d, L"\\PARTS\\01LIVING\\寝具\\d.xml"), 1);
  EXPECT_THAT(Listing(), ElementsAre("1|a|0|1|10|first|0|", "2|b|1|2|10|first|0|PV7",
                                     "3|椅子|1|2|10|first|0|", "4|d|1|2|40|fourth|1|PV8"));

  SetWriteTime(a);
  // The target already has a row, so copying onto it refreshes its presence and date but leaves
  // width 10 and the name first.
  EXPECT_EQ(Update(kCopied, d, a), 1);
  EXPECT_EQ(Update(kRewritten, d, c), 1);
  EXPECT_EQ(Update(kDeleted, b, L""), 1);
  EXPECT_EQ(Update(kDeleted, Living(L"寝具\\unknown.v3d"), L""), 1);
  EXPECT_THAT(Listing(), ElementsAre("1|a|1|1|10|first|0|", "2|b|0|2|10|first|0|PV7",
                                     "3|椅子|1|2|30|third|1|", "4|d|1|2|40|fourth|1|PV8"));
  EXPECT_EQ(Files("UPDATE_DATE")[0], "43831.500000");

  // A file that will not tell its dates keeps the stored ones.
  const auto held = ReadableFile::Open(a, 0);
  EXPECT_EQ(Update(kAdded, L"", a), 1);
  EXPECT_EQ(Files("UPDATE_DATE")[0], "43831.500000");
  // The catalogue has no MainTable2, as the template has none: no link to look for, and no error.
  EXPECT_THAT(site.LogLines(), testing::Each(testing::Not(HasSubstr("error"))));
}

TEST_F(ReindexTest, ACallThatFailsChangesNothing) {
  dll.Init(site);
  const std::wstring a = Index(Living(L"Sofa\\a.v3d"));
  const std::wstring b = Write(Living(L"Sofa\\b.v3d"));
  const Rows before = Listing();
  EXPECT_EQ(Update(kMoved, L"", b), 0);
  EXPECT_EQ(Update(kCopied, a, L""), 0);
  EXPECT_EQ(Update(5, a, b), 0);
  EXPECT_EQ(Update(kMoved, a, Write(Living(L"Sofa\\b.txt"))), 0);
  EXPECT_EQ(Update(kMoved, a, Write(Living(L"Unregistered\\b.v3d"))), 0);
  EXPECT_EQ(Update(kAdded, L"", Living(L"Sofa\\none.v3d")), 0);

  // Width 999 on disk would show in the listing if a refused call kept part of its work.
  Write(a, NamedPart(L"changed", 999));
  Refuse("INSERT ON InfoTable");
  EXPECT_EQ(Update(kMoved, a, b), 0);
  EXPECT_EQ(Update(kRewritten, L"", a), 0);
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(a.c_str()), 0);
  EXPECT_EQ(Listing(), before);
  // Listing joins three tables and would hide a row for b that lacks its InfoTable row, so the
  // file names are checked as well.
  EXPECT_THAT(Files(), ElementsAre("a.v3d"));
}

TEST_F(ReindexTest, Level4LinksFollowTheFile) {
  AddLevel4Folders();
  dll.Init(site);
  const std::wstring a = Register(Write(Living(L"Sofa\\Wide\\a.v3d")));
  EXPECT_EQ(Update4(kAdded, L"", 0, a, 41), 1);
  // The path is the same and only the level-4 id differs: the move replaces link 41 by 42, and the
  // copy that follows adds 41 beside it.
  EXPECT_EQ(Update4(kMoved, a, 41, a, 42), 1);
  EXPECT_THAT(Links(), ElementsAre("1|42"));
  EXPECT_EQ(Update4(kCopied, a, 0, a, 41), 1);
  EXPECT_THAT(Links(), ElementsAre("1|41", "1|42"));

  // Here the level-4 folders are on disk, and a file in one is another than in the other.
  const std::wstring in_p = Write(Living(L"Sofa\\Wide\\P\\b.v3d"));
  // No level-4 id is given here, so the link to 41 comes from the folder P in the path.
  EXPECT_EQ(Update(kAdded, L"", in_p), 1);
  EXPECT_EQ(Links().back(), "2|41");
  RemoveTree(in_p);
  EXPECT_EQ(Update4(kMoved, in_p, 41, Write(Living(L"Sofa\\Wide\\Q\\b.v3d")), 42), 1);
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(Links(), ElementsAre("1|41", "1|42", "2|41", "3|42"));
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1", "0", "1"));
}

TEST_F(ReindexTest, ANamesakeInAnotherLevel4FolderKeepsItsRow) {
  AddLevel4Folders();
  dll.Init(site);
  const std::wstring in_p = Index(Living(L"Sofa\\Wide\\P\\a.v3d"), NamedPart(L"p", 10));
  const std::wstring in_q = Living(L"Sofa\\Wide\\Q\\a.v3d");
  const std::wstring above = Living(L"Sofa\\Wide\\a.v3d");
  // Neither file has a row, and the row of the namesake in P must not be taken for theirs.
  EXPECT_EQ(Update(kDeleted, in_q, L""), 1);
  EXPECT_EQ(Update(kDeleted, above, L""), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1"));

  Write(in_q, NamedPart(L"q", 20));
  Write(above);
  // The first round adds the rows and the second finds them; equal results show that nothing is
  // added twice.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Update(kRewritten, L"", in_q), 1);
    EXPECT_EQ(Update4(kCopied, in_q, 42, above, 0), 1);
    EXPECT_THAT(Files("FILE_EXIST, WIDTH"), ElementsAre("1|10", "1|20", "1|20"));
    EXPECT_THAT(Links(), ElementsAre("1|41", "2|42"));
  }
}

TEST_F(ReindexTest, AFileMovedToAnotherMakersFolderTakesThatMaker) {
  site.Execute("INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, 'ACME'), (6, 'BOLT')");
  dll.Init(site, kJapanese, kMakerFolderProduct);
  const std::wstring from = Index(Living(L"Sofa\\Wide\\Acme\\a.v3d"));
  const std::wstring to = Write(Living(L"Sofa\\Wide\\Bolt\\a.v3d"), NamedPart(L"new", 7));
  // With maker folders, the ids passed here are maker ids. The new row takes maker 6, the old one
  // keeps 5 with FILE_EXIST 0, and the width of 7 is read by the UpdatePartsInfo call.
  EXPECT_EQ(Update4(kMoved, from, 5, to, 6), 1);
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(to.c_str()), 1);
  EXPECT_THAT(Files("MAKER_ID, FILE_EXIST, WIDTH"), ElementsAre("5|0|100", "6|1|7"));
}

TEST_F(ReindexTest, UpdatePartsInfoRewritesOnlyAnIndexedFile) {
  dll.Init(site);
  // Both files share their name and the name of their level-3 folder, so only the level-2 folder
  // tells the rows apart. The apostrophe must also survive its way into SQL.
  Index(Living(L"Sofa\\Wide\\it's.v3d"), NamedPart(L"namesake", 5));
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 2, 'BED');"
      "INSERT INTO FolderTable3 VALUES (2000, 'WIDE', '', '', 0, 2, 1, 0)");
  const std::wstring path = Index(Living(L"Bed\\Wide\\it's.v3d"));
  site.Execute("UPDATE MainTable SET FOLDER3_ID = 2000 WHERE FILE_ID = 2");
  const auto update = [&](const std::wstring& file) {
    site.ClearLog();
    return API(VTDB_UpdatePartsInfo)(file.c_str());
  };

  SetWriteTime(Write(path, NamedPart(L"changed", 77)));
  EXPECT_EQ(update(path), 1);
  EXPECT_EQ(Files("FOLDER3_ID, CREATE_DATE")[1], "2000|43831.500000");

  // A file without a row gives 1 and notes in the log, but no row is added: the last listing still
  // has two.
  EXPECT_EQ(update(Write(Living(L"Bed\\new.v3d"))), 1);
  EXPECT_THAT(site.LogLines(), ElementsAre("new", "index2に存在しない：updateではなくinsert対象!",
                                           "new index2に存在しない"));
  EXPECT_EQ(update(Write(path, {1, 2, 3})), 0);
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("it's", "CVTDB_Lib::UpdatePartsInfo error 1 ファイルがない", ToUtf8(path)));
  const auto held = ReadableFile::Open(path);
  // A file that is held open gives -1, as distinct from the 0 for content that cannot be read, and
  // both leave 77 and changed in the row.
  EXPECT_EQ(update(path), -1);
  EXPECT_THAT(Listing(), ElementsAre("1|it's|1|1|5|namesake|0|", "2|it's|1|2|77|changed|0|"));
}

}  // namespace
}  // namespace vtdb::test
