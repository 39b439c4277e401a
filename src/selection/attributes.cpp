#include "selection/attributes.h"

#include "database/records.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/text.h"
#include "selection/row_reader.h"

namespace vtdb {
namespace {

constexpr int kSummaryLength = 1360;
constexpr int kNameLength = 96;
constexpr int kPriceLength = 32;
constexpr int kFeatureLength = 48;
constexpr int kRemarkLength = 288;
constexpr int kStyleLength = 80;
constexpr int kUrlLength = 2084;

std::wstring MakeSummaryText(const PARTNAME2& row) {
  std::wstring size;
  const auto add_size = [&](const wchar_t* label, int value) {
    if (value != 0) size += Format(size.empty() ? L"%s%d" : L"x%s%d", label, value);
  };
  add_size(L"W", row.width);
  add_size(L"D", row.depth);
  add_size(L"H", row.height);
  if (!size.empty()) size += L' ';
  return Format(L"%s %s %s %s %s %s%s %s %s", row.maker, row.series, row.name, row.model, row.price,
                size, row.special, row.remark, row.color);
}

// The name, the model and the remark of the twin that lies beside a left-hand part.
std::optional<CInfoTable> GetAttrRight(Database& database, const HostContext& host,
                                       const PARTNAME2& left) {
  const PathParts path = SplitPath(left.file_name);
  const bool is_left_hand = path.base.ends_with(L'L') || path.base.ends_with(L'l');
  const std::wstring twin =
      Format(L"%sR%s", path.base.substr(0, path.base.size() - 1), path.extension);
  if (!database.EnsureConnected() || !is_left_hand) return {};
  try {
    const char* const language = host.language_column();
    Statement row(database.connection(),
                  Format("SELECT NAME_%s, MODEL_%s, REMARK_%s FROM MainTable "
                         "JOIN FileTable USING (FILE_ID) JOIN InfoTable USING (FILE_ID) "
                         "WHERE FOLDER1_ID = ? AND FOLDER2_ID = ? AND FOLDER3_ID = ? "
                         "AND MainTable.ORIGINAL = ? AND WINDOW_R <> 0",
                         language, language, language),
                  left.folder1_id, left.folder2_id, left.folder3_id, twin);
    if (row.Step()) return {{.name = row.Text(0), .model = row.Text(1), .remark = row.Text(2)}};
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetAttrRight error", error);
  }
  return {};
}

}  // namespace

void CopyAttributes(const PARTNAME2& row, const AttributeBuffers& buffers) {
  if (buffers.summary) CopyToBuffer(MakeSummaryText(row), buffers.summary, kSummaryLength);
  CopyToBuffer(row.maker, buffers.maker, kNameLength);
  CopyToBuffer(row.series, buffers.series, kNameLength);
  CopyToBuffer(row.name, buffers.name, kNameLength);
  CopyToBuffer(row.model, buffers.model, kNameLength);
  CopyToBuffer(row.color, buffers.color, kNameLength);
  CopyToBuffer(row.price, buffers.price, kPriceLength);
  CopyToBuffer(Format(L"%d", row.width), buffers.width, kNameLength);
  CopyToBuffer(Format(L"%d", row.depth), buffers.depth, kNameLength);
  CopyToBuffer(Format(L"%d", row.height), buffers.height, kNameLength);
  CopyToBuffer(row.special, buffers.special, kFeatureLength);
  CopyToBuffer(row.material, buffers.material, kFeatureLength);
  CopyToBuffer(row.remark, buffers.remark, kRemarkLength);
  if (row.style) CopyToBuffer(*row.style, buffers.style, kStyleLength);
  CopyToBuffer(row.url, buffers.url, kUrlLength);
}

bool GetAttr(ResultSet& results, int index, bool right_hand, Database& database,
             const HostContext& host, const AttributeBuffers& buffers) {
  auto row = results.GetAt(index);
  std::optional<CInfoTable> twin;
  if (row && right_hand) {
    twin = GetAttrRight(database, host, *row);
    // Connecting may have shown a message box, and the host may have selected anew meanwhile.
    row = results.GetAt(index);
  }
  if (!row) return false;
  if (twin) {
    row->name = twin->name;
    row->model = twin->model;
    row->remark = twin->remark;
  }
  CopyAttributes(*row, buffers);
  return true;
}

std::optional<PARTNAME2> GetAttrFromFileName(Database& database, const HostContext& host,
                                             std::wstring_view path, RowStorage& storage) {
  if (!database.EnsureConnected()) return {};
  try {
    Statement found(database.connection(),
                    Format("SELECT WIDTH, HEIGHT, DEPTH, THUMBNAIL, %s FROM MainTable%s "
                           "WHERE MainTable.ORIGINAL = ?",
                           NameColumns(host.language_column()), kNameJoins),
                    SplitPath(path).name);
    if (!found.Step()) return {};
    RowReader reader(found);
    PARTNAME2 row{.style = L""};
    for (int* size : {&row.width, &row.height, &row.depth}) *size = reader.Int();
    row.thumbnail = storage.Keep(reader.Blob());
    ReadNames(reader, storage, row);
    return row;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetAttrFromFileName error", error, LogLines::kDescription);
    database.DisconnectDB();
    return {};
  }
}

std::optional<std::wstring> GetCloudIDByFileName(Database& database, std::wstring_view path) {
  const PathParts file = SplitPath(path);
  if (!database.EnsureConnected()) return {};
  database.log().WriteLog(file.base);
  try {
    Statement row(database.connection(),
                  "SELECT CLOUD_ID FROM MainTable WHERE ORIGINAL = ? AND KIND = ?",
                  Format(L"%s%s", file.base, file.extension.empty() ? L".v3d" : file.extension),
                  EqualsIgnoreCase(file.extension, L".vtb") ? kKindMaterial : kKindPart);
    std::wstring id;
    while (id.empty() && row.Step()) id = row.Text(0);
    return id;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetCloudIDByFileName error 0", error, LogLines::kDescription);
    return {};
  }
}

}  // namespace vtdb
