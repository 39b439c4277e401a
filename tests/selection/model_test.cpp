// The three selections against a plain model of the same catalogue.

#include <algorithm>
#include <random>
#include <tuple>

#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"
#include "selection_ids.h"
#include "support/string_table.h"

namespace vtdb::test {
namespace {

constexpr int kFiles = 400;
// The rounds take the three selections in turn, so each gets 80.
constexpr int kRounds = 240;
constexpr int kMaskedFolder2 = 12;   // by MaskFolder2, for parts
constexpr int kUnknownFolder2 = 13;  // has no FolderTable2 row
constexpr const char* kWords[] = {"oak", "pine", "teak"};

// One file of the model, from which its database rows are written as well. FillCatalog fills the
// members by position, so a change of their order has to be made there too.
struct File {
  int id, kind, folder1, folder2, folder3;
  int order_num, style, color, maker, width, height, date, popularity;
  bool exists, online, right_hand, of_product;
  int word;
  Ids folders4;

  // The prefix scatters the names so that their order is not the order of the ids: ids 1, 2 and 3
  // give 037_1, 074_2 and 010_3. It is always three digits and an underscore, which lets the test
  // read the id back from the fifth character on.
  std::string FileName() const { return Format("%03d_%d", id * 37 % 101, id); }
  std::string DisplayName() const { return Format("%03d %s", id * 53 % 103, kWords[word]); }
};

// A value of -1 and a false flag mean that the filter is off.
struct Filter {
  int maker = -1, color = -1, word = -1;
  bool narrow = false, tall = false, classic = false, hide_right = false;
};

bool Has(const Ids& ids, int id) { return std::ranges::count(ids, id) > 0; }

// A list of ids to take overrules the list to leave out, so with 2 in both lists folder 2 passes.
bool PassesLevel(int id, const Ids& in, const Ids& ex) {
  return in.empty() ? !Has(ex, id) : Has(in, id);
}

bool Passes(const File& f, const Filter& filter) {
  // For the maker, -1 accepts all files, -2 those with a maker, -3 those without one, and any
  // other value that maker alone. A width of 0 fails the narrow filter, while 508, the fourth step
  // of 127, just passes.
  const int maker = filter.maker;
  return (maker == -1 || (maker == -2 ? f.maker != 0 : f.maker == (maker == -3 ? 0 : maker))) &&
         (filter.color < 0 || f.color == filter.color) &&
         (filter.word < 0 || f.word == filter.word) &&
         (!filter.narrow || (f.width > 0 && f.width <= 508)) &&
         (!filter.tall || (f.height >= 500 && f.height <= 900)) &&
         (!filter.classic || Has({3, 4, 10}, f.style)) && !(filter.hide_right && f.right_hand);
}

// How often the selection lists the file.
int Mentions(const File& f, const Query& q, const Filter& filter) {
  // Only kSelectDB is modelled as joined: it drops files whose level-2 folder has no row, and with
  // online set it also accepts files that are of_product.
  const bool joined = q.via == Via::kSelectDB;
  const bool available = f.exists || (q.online && (f.online || (joined && f.of_product)));
  // The mask hides parts, not files of kind 1, and gives way when level-4 folders are asked for.
  const bool masked = f.kind == kKindPart && f.folder2 == kMaskedFolder2 && q.in4.empty();
  // A level-2 list of just 0 stands for every folder, and then the list to leave out does not
  // count either.
  if (f.kind != q.kind || !available || masked || (joined && f.folder2 == kUnknownFolder2) ||
      !PassesLevel(f.folder1, q.in1, q.ex1) || !PassesLevel(f.folder3, q.in3, q.ex3) ||
      !(q.in2 == Ids{0} || PassesLevel(f.folder2, q.in2, q.ex2)) || !Passes(f, filter)) {
    return 0;
  }
  // Joining level 4 lists a file once per MainTable2 row, so a file with no level-4 folder
  // vanishes. Given ids count rows as well: a file with {41, 41} is listed twice for {40, 41}, but
  // a repeated id in the query adds nothing.
  if (q.in4.empty()) return q.join_level4 ? f.folders4.size() : 1;
  return std::ranges::count_if(f.folders4, [&](int id) { return Has(q.in4, id); });
}

// Negated numbers sort downwards: widths 508 and 127 give -508 and -127, so the wider file comes
// first. An empty name leaves the order among equals open. Sort 1 has a meaning of its own for
// kSelectDB and is the default order for the others, as are 0 and 6.
std::tuple<int, int, int, std::string> SortKey(const File& f, const Query& q) {
  const bool joined = q.via == Via::kSelectDB;
  const std::string name = joined ? f.DisplayName() : f.FileName();
  if (q.sort == 1 && joined) return {-f.popularity, 0, 0, name};
  if (q.sort == 2) return {-f.date, 0, 0, ""};
  if (q.sort == 3) return {-f.width, 0, 0, ""};
  if (q.sort == 4) return {-f.order_num, 0, 0, name};
  if (q.sort == 5) return {-f.height, 0, 0, ""};
  return {-f.folder1, f.folder2, f.folder3, name};
}

class ModelTest : public SelectionFixture {
 protected:
  // The remainder is taken directly, not through a standard distribution, whose results may differ
  // between libraries. The limit must be above 0, so Pick must not get an empty list.
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  bool OneIn(int count) { return Below(count) == 0; }
  int Pick(const Ids& ids) { return ids[Below(ids.size())]; }
  // Two times in three there is no restriction; otherwise there are two picks, which may be the
  // same id.
  Ids Some(const Ids& ids) { return OneIn(3) ? Ids{Pick(ids), Pick(ids)} : Ids(); }

  void FillCatalog() {
    site.CreateOfficePaletteTables();
    // One transaction spans all the inserts, so they are not committed one by one. The old folder
    // rows go first, and 13 is given no new one. The mask row for 11 must hide nothing, as the
    // model does not know it.
    std::string sql =
        "BEGIN; DELETE FROM FolderTable2; DELETE FROM FolderTable3;"
        "INSERT INTO MaskFolder2 VALUES (12, 0), (11, 99);"
        "INSERT INTO FolderTable2 (KIND, FOLDER2_ID) VALUES (0, 10), (0, 11), (0, 12), (1, 10), "
        "(1, 11), (1, 12);";
    // Ids start at 1 without gaps, because the test finds a file as files[id - 1].
    for (int id = 1; id <= kFiles; ++id) {
      const int kind = OneIn(4);
      const File& f = files.emplace_back(File{
          id, kind, kind ? 7 : Pick({1, 2, 3}), 10 + Below(4), Pick({0, 100, 101}), Below(3),
          Pick({0, 1, 3, 4, 10}), Below(3), Below(3), Below(9) * 127, Below(10) * 100, Below(50),
          Below(5), !OneIn(3), OneIn(2), OneIn(5), OneIn(2), Below(3), Some({40, 41, 42})});
      // Dates lie a quarter apart, 1 giving 40000.25, so sorting by date must not drop the
      // fraction.
      sql += Format(
          "INSERT INTO MainTable VALUES (%d, %d, %d, %d, %d, %d, %d, %d, %d, 0, %d, 1, %d, %d, %d, "
          "%d, 40000 + %d / 4.0, NULL, 'C%d', '%s', NULL);",
          id, kind, f.folder1, f.folder2, f.folder3, f.order_num, f.style, f.color, f.maker,
          f.width, f.height, f.online, f.exists, f.right_hand, f.date, id, f.FileName());
      sql += Format("INSERT INTO FileTable (FILE_ID, EN) VALUES (%d, '%s');", id, f.DisplayName());
      sql += Format("INSERT INTO ProductParts VALUES ('C%d', %d);", id, f.of_product ? 46 : 54);
      // A popularity of 0 is stored as no row at all, and such a file has to sort as 0.
      if (f.popularity > 0) {
        sql += Format("INSERT INTO PopInfo VALUES ('%s', %d);", f.FileName(), f.popularity);
      }
      for (const int folder4 : f.folders4) {
        sql += Format("INSERT INTO MainTable2 VALUES (%d, %d);", id, folder4);
      }
    }
    // Built from the rows just inserted, so it has to come last: every level-3 folder in use gets
    // its row, and 0 means that there is none.
    site.Execute(sql +
                 "INSERT INTO FolderTable3 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID) SELECT "
                 "DISTINCT KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID FROM MainTable WHERE "
                 "FOLDER3_ID <> 0; COMMIT");
    // Defines the style Old, which the model takes to cover style ids 3, 4 and 10.
    WriteFileText(site.data_folder() + L"\\family.ini",
                  "[Family.0]\nStyleNum=2\nName=Old\nStyle=Classic,Chic\n");
  }

  Query RandomQuery(Via via) {
    Query q{.via = via, .kind = OneIn(5), .sort = Below(7), .online = OneIn(2)};
    for (Ids* ids : {&q.in1, &q.ex1}) *ids = Some({1, 2, 3, 7});
    for (Ids* ids : {&q.in2, &q.ex2}) *ids = Some({10, 11, 12, 13});
    for (Ids* ids : {&q.in3, &q.ex3}) *ids = Some({0, 100, 101});
    if (OneIn(10)) q.in2 = {0};
    if (via == Via::kSelectDB4) {
      q.in4 = Some({40, 41, 42});
      q.join_level4 = OneIn(3);
    }
    return q;
  }

  Filter SetRandomFilter() {
    const Filter filter{OneIn(3) ? Pick({-3, -2, 1}) : -1,
                        OneIn(6) ? Below(3) : -1,
                        OneIn(4) ? Below(3) : -1,
                        OneIn(6),
                        OneIn(6),
                        OneIn(6),
                        OneIn(3)};
    // The height and the word are set only in rounds that use them, so without the reset those of
    // an earlier round would still apply.
    API(VTDB_ResetFilter)();
    API(VTDB_SetFilterByID)(0, filter.maker);
    // The size texts in millimetres, in the words of the running language.
    const std::wstring narrow = LibraryText(IDS_WIDTH_LABEL) + L"508" + LibraryText(IDS_OR_LESS);
    const std::wstring tall = LibraryText(IDS_HEIGHT_LABEL) + L"500-900";
    API(VTDB_SetFilter)(1, (filter.narrow ? narrow : LibraryText(IDS_ALL_SIZES)).c_str());
    API(VTDB_SetFilterByID)(2, filter.color);
    if (filter.tall) API(VTDB_SetFilter)(3, tall.c_str());
    API(VTDB_SetFilter)(4, filter.classic ? L"Old" : LibraryText(IDS_ALL_STYLES).c_str());
    if (filter.word >= 0) API(VTDB_SetFilter)(5, FromUtf8(kWords[filter.word]).c_str());
    API(VTDB_HideRMode)(filter.hide_right);
    return filter;
  }

  std::vector<File> files;

 private:
  // The fixed seed repeats the same files and queries on every run, so a reported round can be
  // reached again. Adding or moving a draw changes all that follow.
  std::mt19937 random_{7};
};

TEST_F(ModelTest, TheSelectionsAgreeWithTheModel) {
  FillCatalog();
  dll.Init(site);
  int rows_seen = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Query query = RandomQuery(static_cast<Via>(round % 3));
    const Filter filter = SetRandomFilter();
    Ids expected, listed;
    // Adds the id as many times as the file should be listed, possibly none. The files are in id
    // order, so the result is already sorted.
    for (const File& f : files) expected.insert(expected.end(), Mentions(f, query, filter), f.id);
    for (const std::string& name : Selected(query)) listed.push_back(std::stoi(name.substr(4)));

    // The order is checked first, because the comparison of contents below sorts the list. Equal
    // keys may come in any order.
    ASSERT_TRUE(
        std::ranges::is_sorted(listed, {}, [&](int id) { return SortKey(files[id - 1], query); }))
        << "round " << round;
    std::ranges::sort(listed);
    ASSERT_EQ(listed, expected) << "round " << round;
    rows_seen += listed.size();
  }
  // Guards against a run in which almost all selections are empty and agree for that reason.
  EXPECT_GT(rows_seen, kRounds * 10);
}

}  // namespace
}  // namespace vtdb::test
