/*
 * Times selections, from the call until rows can be read, against plain SQLite work on the same
 * catalogue. A Host pairs an installation that holds a generated catalogue with a loaded library.
 * Because loading goes on after a selection returns, the order of selecting, reading and resting
 * decides what a figure means. The groups cover the whole kind in six sort orders, a single
 * folder, memory, the interruption of a load, and word search.
 */
#include <sqlite3.h>

#include "bench.h"
#include "database/statement.h"
#include "generated_catalog.h"
#include "platform/format.h"
#include "platform/text.h"
#include "product/language.h"
#include "selection/result_row.h"
#include "support/dll.h"

namespace vtdb::test {
namespace {

using Shape = GeneratedCatalog;

constexpr int kRows = 50'000;
constexpr int kFewRows = 5'000;
constexpr int kLongRuns = 2;
constexpr int kShortRuns = 5;

class Host {
 public:
  Host(int rows, int language) {
    InstallGeneratedCatalog(site, rows);
    site.SetRegistry(HKEY_CURRENT_USER, L"Environment", L"Logging", DWORD{0});
    dll.Init(site, language);
  }

  int SelectKind(bool joined, int sort) {
    return (joined ? API(VTDB_SelectDB) : API(VTDB_SelectDB2))(
        0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, sort, 1);
  }

  // Names the generator's folder 0 by its ids at the three levels: 1, 2001 and 2001000. It holds
  // 200 rows whatever the size of the catalogue.
  int SelectFolder() {
    int ids[] = {1, Shape::kFirstFolder2Id, Shape::kFirstFolder3Id};
    return API(VTDB_SelectDB2)(0, &ids[0], 1, &ids[1], 1, &ids[2], 1, nullptr, 0, nullptr, 0,
                               nullptr, 0, 0, 1);
  }

  // Stops the loader and frees the rows, so that the next selection pays for neither. The second
  // empty selection waits for what the first frees on the side.
  void Rest() {
    for (int i = 0; i < 2; ++i) {
      API(VTDB_SelectDB2)
      (2, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1);
    }
  }

  void Read(int count) {
    const auto get_at = API(VTDB_GetAt);
    wchar_t file[MAX_PATH], folder[MAX_PATH], name[MAX_PATH];
    for (int i = 0; i < count; ++i) Check(get_at(i, nullptr, file, folder, name), "reading a row");
  }

  // Rest comes before each run, not after the last one, so a caller that measures something else
  // next has to call it itself.
  double Time(int runs, const std::function<void()>& work) {
    return BestSeconds(runs, work, [&] { Rest(); });
  }

  Installation site;
  Dll dll;
};

// `sort` is the number passed to the library, and the two strings are the floor's ORDER BY:
// `joined` for SelectDB, `mapped` for SelectDB2. The mapped orders can use no column of FileTable,
// since BareRead leaves that table out for them.
struct Order {
  int sort;
  const char* mapped;
  const char* joined;
};

constexpr Order kOrders[] = {
    {0, "FOLDER1_ID DESC, FOLDER2_ID, FOLDER3_ID, MainTable.ORIGINAL",
     "FOLDER1_ID DESC, FOLDER2_ID, FOLDER3_ID, JP"},
    {1, "FOLDER1_ID DESC, FOLDER2_ID, FOLDER3_ID, MainTable.ORIGINAL",
     "(SELECT 件数 FROM PopInfo WHERE ファイル名 = MainTable.ORIGINAL) DESC, JP"},
    {2, "CREATE_DATE DESC", "CREATE_DATE DESC"},
    {3, "WIDTH DESC", "WIDTH DESC"},
    {4, "ORDER_NUM DESC, MainTable.ORIGINAL", "ORDER_NUM DESC, JP"},
    {5, "HEIGHT DESC", "HEIGHT DESC"}};

// The floor F. The ids are sorted first, for it would be several times slower with the thumbnails
// going through SQLite's sorter. With `keep`, the thumbnails also stay in memory, as in a result.
double BareRead(const Site& site, bool joined, const Order& order, bool keep = false) {
  std::optional<RowStorage> storage;
  const auto read = [&] {
    Connection connection(site.catalog_path());
    Statement id(connection, Format("SELECT FILE_ID FROM MainTable %s WHERE KIND = 0 ORDER BY %s",
                                    joined ? "JOIN FileTable USING (FILE_ID)" : "",
                                    joined ? order.joined : order.mapped));
    Statement row(connection, "SELECT THUMBNAIL, * FROM MainTable WHERE FILE_ID = ?");
    size_t bytes = 0;
    while (id.Step() && row.Reset(id.Int(0)).Step()) {
      bytes += (keep ? storage->Keep(row.Blob(0)) : row.Blob(0)).size();
    }
    // 50,000 rows of 4,096 bytes make 204,800,000; a lookup that ended the loop early would fall
    // short of it.
    Check(bytes == size_t{kRows} * Shape::kThumbnailBytes, "reading the floor's rows");
  };
  return BestSeconds(kLongRuns, read, [&] { storage.emplace(); });
}

void WholeKind(Host& host, bool joined) {
  const char* const call = joined ? "SelectDB" : "SelectDB2";
  for (const Order& order : kOrders) {
    const double floor = BareRead(host.site, joined, order);
    const auto select_and_read = [&](int runs, int count) {
      return host.Time(runs, [&] {
        Check(host.SelectKind(joined, order.sort) == kRows, "selecting the kind");
        host.Read(count);
      });
    };
    // The floor reads every row while the library has to deliver just the first, hence a target
    // below 1: with a floor of 400 ms, row 0 must be there within 80 ms for SelectDB or 20 ms for
    // SelectDB2.
    Report(Format("%s, sort %d: whole kind until row 0", call, order.sort),
           select_and_read(kShortRuns, 1), floor, joined ? 1.0 / 5 : 1.0 / 20);
    if (order.sort == 0) {
      const double seconds = select_and_read(kLongRuns, kRows);
      host.Rest();
      Report(Format("%s: whole kind, every row", call), seconds, floor, 1.5);
      Report("  the same, against a floor that keeps the thumbnails", seconds,
             BareRead(host.site, joined, order, /*keep=*/true), 1.5);
    }
    host.Rest();
  }
}

double ReadFolder(Host& host) {
  return host.Time(kShortRuns, [&] {
    Check(host.SelectFolder() == Shape::kRowsPerFolder3, "selecting a folder");
    host.Read(Shape::kRowsPerFolder3);
  });
}

void Interruption(Host& host) {
  const auto select = [&] { Check(host.SelectFolder() > 0, "selecting a folder"); };
  const double idle = host.Time(kShortRuns, select);
  // BestSeconds is called directly, as host.Time would rest the library and so end the very load
  // that is to be interrupted. `prepare` starts that load anew for each run and reads the first
  // 10,000 rows, so that it is under way.
  const double busy = BestSeconds(kShortRuns, select, [&] {
    host.SelectKind(false, 0);
    host.Read(kRows / 5);
  });
  Report("a new selection while the kind loads, against idle", busy, idle, 2);
}

void Memory(Host& host) {
  constexpr double kAllowancePerRow = 2048;
  host.Rest();
  const double before = CommittedBytes();
  // Reading every row makes sure that the whole result is loaded before memory is measured again.
  // The floor is 50,000 times 4,096 + 2,048 bytes, which is 307,200,000 and prints as 293.0 MB.
  host.Read(host.SelectKind(false, 0));
  Report("memory with the whole kind loaded", CommittedBytes() - before,
         kRows * (Shape::kThumbnailBytes + kAllowancePerRow), 1, Unit::kBytes);
}

// One pass over each searched column, on a connection that still has SQLite's own LIKE.
double BuiltInLike(const Site& site, const char* language, const wchar_t* word) {
  // Starts as a false term so that each column can be added with OR: `0 OR NAME_JP LIKE ?1 OR
  // MODEL_JP LIKE ?1` and so on.
  std::string info = "0";
  for (const char* column : {"NAME", "MODEL", "PRICE", "REMARK", "COLOR", "SPECIAL", "MATERIAL"}) {
    info += Format(" OR %s_%s LIKE ?1", column, language);
  }
  std::string sql = "SELECT (SELECT count(*) FROM MainTable WHERE ORIGINAL LIKE ?1)";
  sql += Format(" + (SELECT count(*) FROM InfoTable WHERE %s)", info);
  for (const char* table :
       {"FileTable", "FolderTable3", "MakerTable", "SeriesTable", "StyleTable"}) {
    sql += Format(" + (SELECT count(*) FROM %s WHERE %s LIKE ?1)", table, language);
  }
  // sqlite3_exec binds no parameters, so the pattern goes into the text as a literal, such as
  // '%sofa%'.
  sql = ToUtf8(ReplaceAll(FromUtf8(sql), L"?1", Format(L"'%%%s%%'", word)));

  return BestSeconds(3, [&] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(ToUtf8(site.catalog_path()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const Owned<sqlite3*, sqlite3_close> owner(db);
    // It is never called, but without it SQLite would not read the indexes.
    sqlite3_create_collation(db, "FOLD", SQLITE_UTF16, nullptr,
                             [](void*, int, const void*, int, const void*) { return 0; });
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "the bare search");
  });
}

void Search(int language, const char* column, const wchar_t* word) {
  Host host(kRows, language);
  host.dll.Function<decltype(&VTDB_SetFilter)>("VTDB_SetFilter")(5, word);
  const double floor = BuiltInLike(host.site, column, word);
  // About one name in twenty holds the word, some 2,500 of 50,000. The check asks for more than
  // 1,666, which leaves room for chance but catches a search that finds too little.
  const double seconds =
      host.Time(3, [&] { Check(host.SelectKind(false, 0) > kRows / 30, "searching"); });
  Report(Format("a word search (%s), against the built-in LIKE", column), seconds, floor, 3);
}

BENCH_GROUP(selection_kind) {
  Host host(kRows, kJapanese);
  WholeKind(host, /*joined=*/false);
  WholeKind(host, /*joined=*/true);
}

BENCH_GROUP(selection_folder) {
  // The small catalogue's host lives in a block of its own, so it is gone before the large one is
  // set up.
  double in_small_catalog = 0;
  {
    Host host(kFewRows, kJapanese);
    in_small_catalog = ReadFolder(host);
  }
  Host host(kRows, kJapanese);
  Report("a folder of 200 rows, against a tenth of the catalogue", ReadFolder(host),
         in_small_catalog, 2);
  Memory(host);
  Interruption(host);
}

BENCH_GROUP(selection_search) {
  Search(kJapanese, "JP", Shape::kWordJapanese);
  Search(kEnglish, "EN", Shape::kWordEnglish);
}

}  // namespace
}  // namespace vtdb::test
