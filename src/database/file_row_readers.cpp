/*
 * Reads the rows of one file into records, and finds a file's id by its online id. The three table
 * readers each pass a query and a function that copies the columns to one shared helper, which
 * runs the query, takes the first row and turns a DbError into a log entry and false. Columns are
 * fetched by position, so a query's column list and the order of the copying must change together.
 */
#include <functional>

#include "database/file_rows.h"
#include "database/statement.h"

namespace vtdb {
namespace {

// False stands both for a missing row and for an error; only the error leaves a trace in the log.
// `read` runs inside the try, so a DbError from fetching a column is logged under the same
// headline.
bool ReadRow(Database& database, const wchar_t* headline, const char* sql, int file_id,
             const std::function<void(const Statement&)>& read) {
  try {
    Statement row(database.connection(), sql, file_id);
    if (!row.Step()) return false;
    read(row);
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
}

}  // namespace

bool ReadMainTable(Database& database, int file_id, CMainTable& record) {
  constexpr char kQuery[] =
      "SELECT KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, MAKER_ID, SERIES_ID, ORDER_NUM, STYLE_ID, "
      "COLOR_ID, WIDTH, DEPTH, HEIGHT, FILE_EXIST, WINDOW_R, CREATE_DATE, UPDATE_DATE, CLOUD_ID, "
      "ORIGINAL, THUMBNAIL FROM MainTable WHERE FILE_ID=? ";
  const auto read = [&r = record](const Statement& row) {
    int column = 0;
    // The twelve whole numbers take columns 0 to 11 in the order of this list, so FILE_EXIST is
    // column 12.
    for (int* field :
         {&r.kind, &r.folder1_id, &r.folder2_id, &r.folder3_id, &r.maker_id, &r.series_id,
          &r.order_num, &r.style_id, &r.color_id, &r.width, &r.depth, &r.height}) {
      *field = row.Int(column++);
    }
    r.file_exist = row.Int(column++) != 0;
    r.window_r = row.Int(column++) != 0;
    r.create_date = row.Date(column++);
    r.update_date = row.Date(column++);
    r.cloud_id = row.Text(column++);
    r.original = row.Text(column++);
    const ByteView thumbnail = row.Blob(column);
    // The bytes are copied, so that the record keeps its thumbnail after the statement is gone.
    r.thumbnail.assign(thumbnail.begin(), thumbnail.end());
  };
  return ReadRow(database, L"CVTDB_Lib::ReadMainTable error", kQuery, file_id, read);
}

bool ReadFileTable(Database& database, int file_id, CFileTable& record) {
  return ReadRow(database, L"CVTDB_Lib::ReadFileTable error ",
                 "SELECT JP, EN FROM FileTable WHERE FILE_ID=? ", file_id,
                 [&](const Statement& row) {
                   record.jp = row.Text(0);
                   record.en = row.Text(1);
                 });
}

bool ReadInfoTable(Database& database, int file_id, CInfoTableEx& record) {
  constexpr char kQuery[] =
      "SELECT NAME_JP, NAME_EN, MODEL_JP, MODEL_EN, PRICE_JP, PRICE_EN, REMARK_JP, REMARK_EN, "
      "COLOR_JP, COLOR_EN, SPECIAL_JP, SPECIAL_EN, MATERIAL_JP, MATERIAL_EN FROM InfoTable "
      "WHERE FILE_ID=? ";
  const auto read = [&](const Statement& row) {
    int column = 0;
    // Each text has its Japanese column directly before its English one: name takes columns 0 and
    // 1, model 2 and 3, and material 12 and 13.
    for (const auto text :
         {&CInfoTable::name, &CInfoTable::model, &CInfoTable::price, &CInfoTable::remark,
          &CInfoTable::color, &CInfoTable::special, &CInfoTable::material}) {
      record.jp.*text = row.Text(column++);
      record.en.*text = row.Text(column++);
    }
  };
  return ReadRow(database, L"CVTDB_Lib::ReadInfoTable error ", kQuery, file_id, read);
}

int GetFileID(Database& database, std::wstring_view cloud_id, const OleDate& date) {
  try {
    Statement row(database.connection(),
                  "SELECT UPDATE_DATE,FILE_ID  FROM MainTable WHERE CLOUD_ID = ?", cloud_id);
    if (!row.Step()) return -1;
    // Stored dates are whole seconds, and two roundings of the same second may differ in a bit.
    const OleDate stored = row.GetFieldDate(0);
    // Dates count in days, so this allows half a second. A stored date one second later than
    // `date` gives -1, while an equal or earlier one passes. If either date is missing, the test
    // is skipped and the row counts as found.
    if (stored && date && *stored - *date > 0.5 / kSecondsPerDay) return -1;
    return row.GetFieldInt(1).value_or(-1);
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetFileID error", error);
    return 0;
  }
}

}  // namespace vtdb
