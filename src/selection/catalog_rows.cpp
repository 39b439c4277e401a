#include "selection/catalog_rows.h"

#include <optional>
#include <vector>

#include "database/part_path.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "selection/maker_folder_on_disk.h"
#include "selection/row_reader.h"

namespace vtdb {
namespace {

// What both kinds of row begin with.
constexpr char kOwnColumns[] =
    "SELECT MainTable.FILE_EXIST, MainTable.ORIGINAL, MainTable.CLOUD_ID, MainTable.WIDTH, "
    "MainTable.HEIGHT, MainTable.DEPTH, MainTable.THUMBNAIL, MainTable.FOLDER1_ID, "
    "MainTable.FOLDER2_ID, ";
constexpr int kFileExistColumn = 0;
constexpr int kFileNameColumn = 1;
constexpr int kFolder1Column = 7;

// Pages of thumbnails are seldom read twice, but the joins jump to and fro in the tables of names.
constexpr int kMappedCacheKb = 2 * 1024;
constexpr int kJoinedCacheKb = 16 * 1024;

struct RowKey {
  int file_id;
  int folder4_id;
};

class CatalogRows : public RowSource {
 public:
  // `further_columns` follows kOwnColumns, up to the end of the FROM clause.
  CatalogRows(const std::wstring& path, const BoundSql& selection,
              const std::string& further_columns, const ProductSwitches& switches,
              const HostContext& host, int cache_kb)
      : connection_(path, Connection::Purpose::kReading),
        switches_(switches),
        maker_folders_(switches.qel_mode ? host.common_data_path : L"") {
    Execute(connection_, Format("PRAGMA cache_size = -%d", cache_kb));
    Execute(connection_, "BEGIN");  // what is read from here on is one state of the catalogue
    // Compared by the fold that ordered the indexes of that state: another process may have
    // rebuilt them since the file was opened.
    connection_.FollowFold();
    Statement key(connection_, selection.text, selection.values);
    while (key.Step()) keys_.push_back({key.Int(0), key.Int(1)});
    // Made after the selection, whose values the log is to show when a table that both read is
    // missing, and with the first row's id, which the log shows when this statement alone fails.
    if (!keys_.empty()) {
      fetch_.emplace(connection_, kOwnColumns + further_columns + " WHERE MainTable.FILE_ID = ?",
                     keys_.front().file_id);
    }
  }

  int count() const final { return static_cast<int>(keys_.size()); }

  void MoveTo(int index) final { fetched_ = fetch_->Reset(keys_[index].file_id).Step(); }

  // The row is read in the order of the steps, which the log shows.
  std::optional<PARTNAME2> Read(int index, RowStorage& storage,
                                std::atomic<LoaderStep>& step) final {
    if (!fetched_) return {};
    PARTNAME2 row;
    RowReader folders(*fetch_, kFolder1Column);
    row.folder1_id = folders.Int();
    row.folder2_id = folders.Int();
    row.folder3_id = folders.Int();
    Complete(keys_[index], folders, storage, row);
    step = LoaderStep::kFolderPathBuilt;
    // The host joins the file's full path itself; the step is passed all the same.
    step = LoaderStep::kFullPathBuilt;

    RowReader own(*fetch_);
    row.file_exist = own.OptionalInt() != 0;
    step = LoaderStep::kExistenceTested;
    row.file_name = storage.Keep(own.Text());
    row.cloud_id = storage.Keep(own.Text());
    for (int* size : {&row.width, &row.height, &row.depth}) *size = own.Int();
    row.thumbnail = storage.Keep(own.Blob());
    step = LoaderStep::kThumbnailRead;
    if (own.damaged() || folders.damaged()) return {};
    if (row.display_name.empty()) row.display_name = SplitPath(row.file_name).base;
    return row;
  }

 protected:
  // Reads the columns after the three folder ids, and fills in the row's names.
  virtual void Complete(const RowKey& key, RowReader& reader, RowStorage& storage,
                        PARTNAME2& row) = 0;

  // The folder where the row's file lies. `maker` is the maker's JP name, which its folder on disk
  // has in either language; the maker's name shown to the user may be English.
  std::wstring FolderPath(const PARTNAME2& row, std::wstring_view level1, std::wstring_view level2,
                          std::wstring_view level3, std::wstring_view maker) {
    const std::wstring above =
        JoinPath({level1, Folder2DiskName(row.folder2_id, level2, switches_.edition_d), level3});
    if (!switches_.qel_mode) return WithBackslash(above);
    const bool present = fetch_->Int(kFileExistColumn) != 0;
    return WithBackslash(
        JoinPath({above, maker_folders_.Of(maker, above, fetch_->Text(kFileNameColumn), present)}));
  }

 private:
  Connection connection_;
  const ProductSwitches switches_;
  MakerFolderOnDisk maker_folders_;
  std::vector<RowKey> keys_;
  std::optional<Statement> fetch_;  // none without rows
  bool fetched_ = false;            // whether fetch_ holds the row that Read() is to read
};

class MappedRows final : public CatalogRows {
 public:
  MappedRows(const std::wstring& path, const BoundSql& selection, int kind, const Product& product,
             const HostContext& host, const IdMaps& maps)
      : CatalogRows(path, selection, "FOLDER3_ID, MAKER_ID, SERIES_ID, STYLE_ID FROM MainTable",
                    product.switches, host, kMappedCacheKb),
        kind_(kind),
        maps_(maps) {}

 private:
  void Complete(const RowKey& key, RowReader& reader, RowStorage& storage,
                PARTNAME2& row) override {
    row.folder4_id = key.folder4_id;
    maps_.Read([&](const IdNames& names) {
      const int maker_id = reader.Int();
      const CMakerTable& maker = names.maker_map[maker_id];
      const CMakerTable& series = names.series_map[reader.Int()];
      const CInfoTable& info = names.info_map[key.file_id];
      row.style = storage.Keep(names.style_map[reader.OptionalInt()]);
      row.maker = storage.Keep(maker.name);
      row.series = storage.Keep(series.name);
      row.url = storage.Keep(ChooseUrl(maker.url, series.url));
      row.name = storage.Keep(info.name);
      row.model = storage.Keep(info.model);
      row.color = storage.Keep(info.color);
      row.price = storage.Keep(info.price);
      row.special = storage.Keep(info.special);
      row.material = storage.Keep(info.material);
      row.remark = storage.Keep(info.remark);
      row.display_name = storage.Keep(names.file_map[key.file_id]);
      row.folder_path = storage.Keep(FolderPath(
          row, names.Folder(1, kind_, row.folder1_id), names.Folder(2, kind_, row.folder2_id),
          names.Folder(3, kind_, row.folder3_id), names.maker_folder_map[maker_id]));
    });
  }

  const int kind_;
  const IdMaps& maps_;
};

class JoinedRows final : public CatalogRows {
 public:
  JoinedRows(const std::wstring& path, const BoundSql& selection, const Product& product,
             const HostContext& host)
      : CatalogRows(path, selection,
                    Format("FolderTable3.FOLDER3_ID, FolderTable1.PATH, FolderTable2.ORIGINAL, "
                           "FolderTable3.ORIGINAL, MakerTable.JP, %s FROM MainTable "
                           "JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
                           "JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
                           "LEFT JOIN FolderTable3 ON %s%s",
                           NameColumns(host.language_column()), kIsFolder3OfRow, kNameJoins),
                    product.switches, host, kJoinedCacheKb) {}

 private:
  void Complete(const RowKey& key, RowReader& reader, RowStorage& storage,
                PARTNAME2& row) override {
    row.folder4_id = key.file_id;  // what hosts get in its place from this selection
    const std::wstring_view level1 = reader.Text();
    const std::wstring_view level2 = reader.Text();
    const std::wstring_view level3 = reader.Text();
    const std::wstring_view maker_folder = reader.OptionalText().value_or(L"");
    ReadNames(reader, storage, row);
    row.folder_path = storage.Keep(FolderPath(row, level1, level2, level3, maker_folder));
  }
};

}  // namespace

std::unique_ptr<RowSource> OpenCatalogRows(const std::wstring& catalog_path,
                                           const BoundSql& selection, int kind, NameSource names,
                                           const Product& product, const HostContext& host,
                                           const IdMaps& maps) {
  if (names == NameSource::kMaps) {
    return std::make_unique<MappedRows>(catalog_path, selection, kind, product, host, maps);
  }
  return std::make_unique<JoinedRows>(catalog_path, selection, product, host);
}

}  // namespace vtdb
