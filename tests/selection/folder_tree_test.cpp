/*
 * Loads folder lists through the library's exports and compares them, row by row, with texts such
 * as "10/-1/0 in 1 Seats 10SEATS". A list is filled either by id lists (Load) or by choosing a
 * folder, which lists its children one level down. The library keeps the lists between calls, so
 * reading by index shows what the last loading call left, and some tests rely on that. No test
 * here opens the catalogue; the loading calls connect on their own.
 */
#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::ElementsAre;

constexpr int kLength = 40;

// The arguments of VTDB_EnumFolderByID: ids to take at levels 1 and 2, and ids to leave out at
// levels 1 to 3. Tests use designated initializers, so the order of the members is the order in
// which they must be named.
struct Enum {
  int level = 2;
  int kind = 0;
  Ids in1, in2, ex1, ex2, ex3;
  int flags = 0;
};

class FolderTreeTest : public SelectionFixture {
 protected:
  // Level-2 folder 10 lies under level-1 folder 1 and the common folder 2, and shares its ORDER_NUM
  // with 11; 12 lies under the common folder only. 13, 1070, 103 and 1012090 are hidden.
  FolderTreeTest() {
    site.CreateOfficePaletteTables();
    // Ids repeat across kinds: 13 and 103 exist with kind 0 and again with kind 1 under folder 7.
    // The mask rows name 13 and 103; 1070 and 1012090 have no mask row here and must be hidden all
    // the same.
    site.Execute(
        "INSERT INTO Folder1Folder2 VALUES (1, 11, 0), (2, 10, 0), (2, 12, 0), (1, 13, 0), "
        "(1, 1070, 0), (1, 1090, 0), (3, 20001, 0), (7, 13, 1);"
        "INSERT INTO FolderTable2 VALUES (0, 11, 'B', '', 'b', 10), (0, 12, 'C', '', 'c', 5), "
        "(0, 13, 'X', '', 'x', 1), (0, 1070, 'X', '', 'x', 1), (0, 1090, 'S', '', 's', 90), "
        "(0, 20001, 'O', '', 'o', 95), (1, 13, 'T', '木', 't', 1);"
        "INSERT INTO FolderTable3 VALUES (101, 'U', '', 'u', 0, 10, 2, 0), "
        "(102, 'V', '', 'v', 0, 12, 2, 0), (103, 'X', '', 'x', 0, 10, 1, 0), "
        "(1012090, 'X', '', 'x', 0, 10, 1, 0), (200, 'P', '', 'p', 0, 20001, 3, 2), "
        "(201, 'Q', '', 'q', 0, 20001, 3, 1), (103, 'W', '', 'w', 1, 13, 7, 0);"
        "INSERT INTO FolderTable4 VALUES (41, 'F', '', 'f', 0, 200, 20001, 3, 2), "
        "(42, 'G', '', 'g', 0, 200, 20001, 3, 1);"
        "INSERT INTO MaskFolder2 VALUES (13, 2); INSERT INTO MaskFolder3 VALUES (0, 1, 10, 103, "
        "0)");
    dll.Init(site);
  }

  int Load(const Enum& e) {
    return API(VTDB_EnumFolderByID)(e.level, e.in1.data(), e.in1.size(), e.in2.data(), e.in2.size(),
                                    e.kind, e.ex1.data(), e.ex1.size(), e.ex2.data(), e.ex2.size(),
                                    e.ex3.data(), e.ex3.size(), e.flags);
  }

  // As "id/id_under2/is_under2 in parent name disk_name", until an index is refused.
  Texts List(int level, int kind = 0, bool with_path = false) {
    // The size of the list is the next index, so the loop moves on by one for each row pushed and
    // stops at the first refusal. The variables are read only after a call that succeeded, which
    // is why they need no initial values.
    Texts list;
    int id, under2, parent, is_under2;
    wchar_t name[kLength], disk[kLength];
    while (API(VTDB_GetFolder)(level, list.size(), kind, &id, &under2, &parent, &is_under2, name,
                               kLength, disk, kLength, with_path)) {
      list.push_back(
          ToUtf8(Format(L"%d/%d/%d in %d %s %s", id, under2, is_under2, parent, name, disk)));
    }
    return list;
  }

  Texts Loaded(const Enum& e) {
    const size_t count = Load(e);
    const Texts list = List(e.level, e.kind);
    EXPECT_EQ(list.size(), count);
    return list;
  }

  // Takes a copy in order to set the flags that VTDB_GetFolder23 needs. A level-2 folder without a
  // level-3 folder still gives a row, with 0 and two empty names at its end.
  Texts Pairs(Enum e) {
    e.flags = 2;
    const size_t count = Load(e);
    Texts list;
    int id1, id2, id3;
    wchar_t t[4][kLength];
    while (API(VTDB_GetFolder23)(list.size(), e.kind, &id1, &id2, t[0], kLength, t[1], kLength,
                                 &id3, t[2], kLength, t[3], kLength, 1)) {
      list.push_back(
          ToUtf8(Format(L"%d %d %s %s %d %s %s", id1, id2, t[0], t[1], id3, t[2], t[3])));
    }
    EXPECT_EQ(list.size(), count);
    return list;
  }
};

TEST_F(FolderTreeTest, HiddenLevel1FoldersAreCountedButNotRead) {
  // Of six folders, 1 and 4 are left out. The repeated 4 and the unknown 99 change nothing, and
  // VTDB_GetFolderCount still gives 6 afterwards.
  const Texts list = Loaded({.level = 1, .ex1 = {1, 4, 99, 4}});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], "2/-1/0 in -1 Common \\PARTS\\02COMMON\\");
  EXPECT_EQ(API(VTDB_GetFolderCount)(1, 0), 6);
  EXPECT_EQ(Loaded({.level = 1}).size(), 6u);
  EXPECT_EQ(List(1, 1).size(), 1u);
  EXPECT_THAT((std::vector{List(1, 2), List(0), List(5), List(4, 1)}), testing::Each(Texts()));
}

TEST_F(FolderTreeTest, TheHostWalksDownAndResets) {
  const auto set = API(VTDB_SetFolderByID);
  ASSERT_EQ(set(1, 1, 0, 0), 1);
  // A refused id leaves the level-2 list of folder 1 in place, as the next check shows.
  EXPECT_EQ(set(1, 99, 0, 0), 0);
  // Rows come in ascending ORDER_NUM: 10 and 11 share a value, and 1090 follows with 90.
  EXPECT_THAT(List(2, 0, true),
              ElementsAre("10/-1/0 in 1 Seats 01LIVING\\10SEATS", "11/-1/0 in 1 b 01LIVING\\B",
                          "1090/-1/0 in 1 s 01LIVING\\90ﾏﾝｼｮﾝ"));
  ASSERT_EQ(set(2, 1, 10, 0), 1);
  EXPECT_THAT(List(3), ElementsAre("100/-1/0 in 10 Long chair 01SOFAS"));

  // Under the common folder the id moves to the second field and the first holds -1. Folder 12 can
  // be chosen with parent 2 but not with parent 1, where it does not lie.
  ASSERT_EQ(set(1, 2, 0, 0), 1);
  EXPECT_THAT(List(2), ElementsAre("-1/12/0 in 2 c C", "-1/10/0 in 2 Seats 10SEATS"));
  EXPECT_EQ(set(2, 1, 12, 0), 0);
  ASSERT_EQ(set(2, 2, 12, 0), 1);
  EXPECT_THAT(List(3), ElementsAre("-1/102/1 in 12 v V"));

  // The calls run from left to right and stop at the first refusal, so the walk goes from 3 to
  // 20001 to 200. 42 then comes before 41, having the lower ORDER_NUM.
  ASSERT_TRUE(set(1, 3, 0, 0) && set(2, 3, 20001, 0) &&
              API(VTDB_SetFolderByID4)(3, 3, 20001, 200, 0));
  EXPECT_THAT(List(4), ElementsAre("42/-1/0 in 200 g G", "41/-1/0 in 200 f F"));
  EXPECT_EQ(API(VTDB_SetFolderByID4)(4, 0, 0, 41, 0), 1);

  const auto counts = [&] {
    return Ids{API(VTDB_GetFolderCount)(2, 0), API(VTDB_GetFolderCount)(3, 0),
               API(VTDB_GetFolderCount)(4, 0)};
  };
  // Resetting level 3 empties that list and keeps the level-2 one; resetting level 1 empties level
  // 2 too. The level-4 list outlives both and goes when level 4 itself is reset.
  EXPECT_EQ(API(VTDB_ResetFolder)(3, 0), 0);
  EXPECT_THAT(counts(), ElementsAre(1, 0, 2));
  API(VTDB_ResetFolder)(1, 0);
  EXPECT_THAT(counts(), ElementsAre(0, 0, 2));
  API(VTDB_ResetFolder)(4, 0);
  EXPECT_THAT(counts(), ElementsAre(0, 0, 0));

  // The masks of parts do not hide materials with the same ids.
  ASSERT_TRUE(set(1, 7, 0, 1) && set(2, 7, 13, 1));
  EXPECT_THAT(List(2, 1, true), ElementsAre("13/-1/0 in 7 t T"));
  EXPECT_THAT(List(3, 1), ElementsAre("103/-1/0 in 13 w W"));
}

TEST_F(FolderTreeTest, TheCommonFolderJoinsTheFoldersChosenWithIt) {
  // Folder 10 lies under both chosen folders and becomes one row with both id fields filled and
  // the other folder, not the common one, as its parent. Folder 12 lies under the common folder
  // alone and drops out.
  EXPECT_THAT(Loaded({.in1 = {2, 1}, .ex2 = {1090}}),
              ElementsAre("10/10/0 in 1 Seats 10SEATS", "11/-1/0 in 1 b B"));
  EXPECT_THAT(Loaded({.level = 3, .in1 = {1}, .in2 = {10}}),
              ElementsAre("-1/101/1 in 10 u U", "100/-1/0 in 10 Long chair 01SOFAS"));
  EXPECT_THAT(Loaded({.level = 3, .in2 = {10, 12}, .ex3 = {100}, .flags = 1}),
              ElementsAre("-1/102/1 in 12 v V", "-1/101/1 in 10 u U"));
  // Here 10 gives two rows, since its level-3 folder 101 belongs to the common folder and 100 to
  // folder 1.
  EXPECT_THAT(Pairs({.in1 = {1, 2}, .ex2 = {1090}}),
              ElementsAre("1 11 b 01LIVING\\B 0  ", "2 10 Seats 02COMMON\\10SEATS 101 u U",
                          "1 10 Seats 01LIVING\\10SEATS 100 Long chair 01SOFAS"));

  site.Execute("INSERT INTO Folder1Folder2 VALUES (4, 10, 0)");
  EXPECT_THAT(Loaded({.in1 = {4, 2}}), ElementsAre("10/10/0 in 4 Seats 10SEATS"));
  // The count is ignored: the call is made for the level-2 list it leaves behind. The level-3 load
  // after it names no level-1 folder and yet returns 101 without 100.
  Load({.in1 = {2}});
  EXPECT_THAT(Loaded({.level = 3, .in2 = {10}}), ElementsAre("-1/101/1 in 10 u U"));
}

TEST_F(FolderTreeTest, ListsWithoutParentsAndTheOfficeTree) {
  // With no level-1 folder asked for, the parent is -1, and 12 is listed with its id in the first
  // field although it lies under the common folder only.
  EXPECT_THAT(Loaded({.ex1 = {3}, .ex2 = {11, 1090}}),
              ElementsAre("12/-1/0 in -1 c C", "10/-1/0 in -1 Seats 10SEATS"));
  EXPECT_THAT(Pairs({.ex1 = {1, 2}, .ex3 = {200}}), ElementsAre("3 20001 o 03OFFICE\\O 201 q Q"));

  // Three loads that give nothing and, by the check of the log below, no error: level 3 without
  // level-2 ids, a list in which one id is unknown, and a tree for kind 1.
  EXPECT_EQ(Load({.level = 3}), 0);
  EXPECT_EQ(Load({.in1 = {99, 1}}), 0);
  EXPECT_EQ(Load({.kind = 1, .in1 = {7}, .flags = 4}), 0);
  // The rows belong to level-1 folder 3 although folder 1 is asked for. Folder 201 has no children
  // and still takes a row, so the count is 3.
  ASSERT_EQ(Load({.in1 = {1}, .flags = 4}), 3);
  Texts tree;
  int id[4];
  wchar_t t[4][kLength];
  // Names that are not wanted are passed as a null buffer with length 0.
  while (API(VTDB_GetFolder234)(tree.size(), 0, &id[0], &id[1], nullptr, 0, t[0], kLength, &id[2],
                                t[1], kLength, nullptr, 0, &id[3], t[2], kLength, t[3], kLength,
                                0)) {
    tree.push_back(ToUtf8(
        Format(L"%d %d %s %d %s %d %s %s", id[0], id[1], t[0], id[2], t[1], id[3], t[2], t[3])));
  }
  EXPECT_THAT(
      tree, ElementsAre("3 20001 O 201 q 0  ", "3 20001 O 200 p 42 g G", "3 20001 O 200 p 41 f F"));
  EXPECT_THAT(site.LogLines(), testing::IsEmpty());

  site.Execute("DROP TABLE FolderTable4");
  EXPECT_EQ(Load({.in1 = {1}, .flags = 4}), 0);
  EXPECT_EQ(Load({.level = 3, .flags = 1}), 0);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetFolderIndex234 error", _,
                                           "CVTDB_Lib::GetFolderIndex23 error", _));
}

}  // namespace
}  // namespace vtdb::test
