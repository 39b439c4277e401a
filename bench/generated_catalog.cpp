/*
 * Builds a catalogue of pseudo-random parts and puts a copy of it into a test site. The generator
 * fills a draft made from the template: makers and series first, then folders, then the files,
 * scattered over the folders. The finished draft is renamed to a kept file, which later calls copy
 * until the template becomes newer. All draws come from one seeded engine, so their order is part
 * of what defines the data.
 */
#include "generated_catalog.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "bench.h"
#include "database/file_rows.h"
#include "database/folder_rows.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "platform/format.h"
#include "platform/module.h"

namespace vtdb::test {
namespace {

using Shape = GeneratedCatalog;

// Part of the kept files' names: change it whenever the generator changes.
constexpr unsigned kSeed = 20240301;
constexpr int kMakers = 120;
constexpr int kSeries = 400;
constexpr int kFolder1Ids[] = {1, 3, 4, 5};

struct Word {
  const wchar_t* jp;
  const wchar_t* en;
};

constexpr Word kThings[] = {
    {L"ソファ", L"Sofa"},      {L"椅子", L"Chair"},   {L"テーブル", L"Table"},
    {L"ベッド", L"Bed"},       {L"照明", L"Lamp"},    {L"本棚", L"Bookcase"},
    {L"カーテン", L"Curtain"}, {L"ﾄﾞｱ", L"Door"},     {L"出窓", L"Window"},
    {L"キッチン", L"Kitchen"}, {L"浴槽", L"Bathtub"}, {L"洗面台", L"Basin"},
    {L"たんす", L"Chest"},     {L"デスク", L"Desk"},  {L"フェンス", L"Fence"},
    {L"門扉", L"Gate"},        {L"植木", L"Plant"},   {L"ラグ", L"Rug"},
    {L"鏡", L"Mirror"},        {L"時計", L"Clock"}};
constexpr Word kLooks[] = {{L"ナチュラル", L"Natural"}, {L"大型", L"Large"},
                           {L"こども用", L"Kids"},      {L"ﾓﾀﾞﾝ", L"Modern"},
                           {L"北欧風", L"Nordic"},      {L"折りたたみ", L"Folding"}};
constexpr Word kColors[] = {{L"ホワイト", L"White"}, {L"ブラウン", L"Brown"}, {L"黒", L"Black"}};
constexpr Word kMaterials[] = {
    {L"オーク材", L"Oak"}, {L"スチール", L"Steel"}, {L"本革", L"Leather"}};

class Generator {
 public:
  explicit Generator(const std::wstring& path) : database_(path, product_, host_, log_, failed_) {
    database_.DbOpen();
  }

  void Fill(int rows) {
    Transaction transaction(database_.connection());
    AddMakersAndSeries();
    for (int folder = 0; folder < rows / Shape::kRowsPerFolder3; ++folder) AddFolder(folder);
    // Deals the ids out to folders at random yet evenly: places 0 to 199 belong to folder 0, 200
    // to 399 to folder 1, so each folder gets exactly 200 rows. With a row count that is no
    // multiple of 200, the last places would point to a folder that was not added above.
    std::vector<int> places(rows);
    std::iota(places.begin(), places.end(), 0);
    std::shuffle(places.begin(), places.end(), random_);
    for (int id = 1; id <= rows; ++id) AddFile(id, Chain(places[id - 1] / Shape::kRowsPerFolder3));
    transaction.Commit();
  }

 private:
  int Below(int limit) { return static_cast<int>(random_() % limit); }

  template <size_t kCount>
  const Word& Pick(const Word (&words)[kCount]) {
    return words[Below(kCount)];
  }

  // Derives the ids of all three levels from the folder's number, so AddFolder and AddFile agree
  // without a lookup. Folder 7 has parent 1: level-1 id 3, level-2 id 2002 and level-3 id 2002002.
  // The level-1 ids repeat after four parents.
  static FolderChainKey Chain(int folder) {
    const int parent = folder / Shape::kFolders3PerFolder2;
    const int folder2_id = Shape::kFirstFolder2Id + parent;
    return {kKindPart, kFolder1Ids[parent % std::size(kFolder1Ids)], folder2_id,
            folder2_id * 1000 + folder % Shape::kFolders3PerFolder2};
  }

  void AddMakersAndSeries() {
    for (int id = 1; id <= kSeries; ++id) {
      const std::wstring url = Format(L"https://example.com/%d", id);
      // The fourth parameter is numbered so that one bound url fills both of the last columns.
      Execute(database_.connection(), "INSERT INTO SeriesTable VALUES (?, ?, ?, ?4, ?4)", id,
              Format(L"シリーズ%d", id), Format(L"Series %d", id), url);
      if (id > kMakers) continue;
      AddMakerTableForQELEvent(database_,
                               {id, Format(L"メーカー%d", id), Format(L"Maker %d", id), url, url});
    }
  }

  void AddFolder(int folder) {
    const FolderChainKey c = Chain(folder);
    // Comes round five times for one level-2 folder, as folders 0 to 4 all give 2001; the level-2
    // values are the same each time.
    AddFolder1Folder2(database_, c);
    AddFolderTable2(database_,
                    {c.kind, c.folder2_id, c.folder2_id % 100, Format(L"GROUP%d", c.folder2_id),
                     Format(L"分類%d", c.folder2_id), Format(L"Group %d", c.folder2_id)});
    AddFolderTable3(database_, {c.kind, c.folder1_id, c.folder2_id, c.folder3_id, folder % 100,
                                Format(L"SET%d", folder), Format(L"小分類%d", folder),
                                Format(L"Set %d", folder)});
  }

  void AddFile(int id, const FolderChainKey& chain) {
    // Adding, removing or moving a draw from here on changes this row and the ones after it, and
    // the kept file's name does not show that unless kSeed changes too.
    const Word& thing = Pick(kThings);
    const Word& look = Pick(kLooks);
    const Word& color = Pick(kColors);
    const Word& material = Pick(kMaterials);
    const std::wstring model = Format(L"AX-%05d", Below(100'000));
    const std::wstring price = Format(L"%d00", 10 + Below(3000));
    const double created = 39'000 + Below(6000) + Below(24) / 24.0;

    Content content;
    // Maker and series ids may be 0, for which AddMakersAndSeries adds no row, as it counts from
    // 1.
    content.main = {.folder1_id = chain.folder1_id,
                    .folder2_id = chain.folder2_id,
                    .folder3_id = chain.folder3_id,
                    .order_num = Below(10),
                    .style_id = 1 + Below(10),
                    .color_id = 1 + Below(7),
                    .maker_id = Below(kMakers + 1),
                    .series_id = Below(kSeries + 1),
                    .width = 100 + Below(3000),
                    .depth = 100 + Below(1500),
                    .height = 100 + Below(2500),
                    .pv_flg = id % 2,
                    .file_exist = true,
                    .create_date = created,
                    .update_date = created,
                    .cloud_id = id % 2 ? Format(L"G%06d", id) : L"",
                    .original = Format(L"%s_%06d.v3d", thing.en, id),
                    .thumbnail = Bytes(Shape::kThumbnailBytes)};
    for (std::uint8_t& byte : content.main.thumbnail) byte = static_cast<std::uint8_t>(random_());
    content.file.jp = Format(L"%s%s%d", look.jp, thing.jp, id);
    content.file.en = Format(L"%s %s %d", look.en, thing.en, id);
    content.info.jp = {
        content.file.jp, model,          price,      L"組み立て式。設置費は別途必要です。",
        color.jp,        L"耐荷重 80kg", material.jp};
    content.info.en = {content.file.en, model,          price,      L"Assembly is required.",
                       color.en,        L"Holds 80 kg", material.en};
    content.SetFileId(id);
    Check(WriteFileRows(database_, content, WriteMode::kInsert, host_, maps_), "generating a row");
    // Odd ids have a cloud id, and just those get a ProductParts row.
    if (content.main.cloud_id.empty()) return;
    Execute(database_.connection(), "INSERT INTO ProductParts VALUES (?, ?)", content.main.cloud_id,
            product_.switches.ProductNumber());
  }

  // Members are initialised in the order of declaration: database_ is constructed from product_,
  // host_, log_ and failed_, and log_ from product_, so these have to stand before it.
  const Product product_{};
  const HostContext host_{};
  Log log_{product_.settings};
  bool failed_ = false;
  IdMaps maps_;
  Database database_;
  std::mt19937 random_{kSeed};
};

// Long ago, for a file that is not there.
FILETIME LastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Equal times do not count as newer, so a kept file with the same time as the template is made
// again.
bool IsNewer(const std::wstring& path, const std::wstring& other) {
  const FILETIME times[] = {LastWriteTime(path), LastWriteTime(other)};
  return CompareFileTime(&times[0], &times[1]) > 0;
}

}  // namespace

void InstallGeneratedCatalog(const Site& site, int rows) {
  const std::wstring template_path = BinFolder() + L"index2.mdb";
  const std::wstring kept = Format(L"%sgenerated_%d_%d.mdb", HostFolder(), kSeed, rows);
  if (!IsNewer(kept, template_path)) {
    // The work goes into a draft that is renamed at the end, so a run that stops halfway leaves no
    // incomplete file under the kept name.
    const std::wstring draft = kept + L".draft";
    // A write-ahead log left by such a run belongs to the old draft, not to the fresh copy of the
    // template.
    RemoveTree(draft + L"-wal");
    WriteFileText(draft, ReadFileText(template_path));
    // The temporary Generator, with its database, is destroyed at the end of this statement,
    // before the file is moved.
    Generator(draft).Fill(rows);
    Check(MoveFileExW(draft.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING), "keeping the file");
  }
  Check(CopyFileW(kept.c_str(), site.catalog_path().c_str(), FALSE), "installing the catalogue");
}

}  // namespace vtdb::test
