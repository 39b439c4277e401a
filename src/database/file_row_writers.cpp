/*
 * Writes and deletes the rows that make up one file, spread over four tables. Each writer hands
 * its SQL and a function that binds and runs it to one helper, which catches DbError, logs it and
 * returns false. WriteFileRows calls the four writers in turn inside one transaction and commits
 * only when all have succeeded. Texts for the id maps are handed over by a callback that waits for
 * the commit.
 */
#include <functional>

#include "database/file_rows.h"
#include "database/statement.h"
#include "database/transaction.h"

namespace vtdb {
namespace {

// The log tells a table that cannot be reached from a row that cannot be written.
struct Headlines {
  const wchar_t* table_failed;
  const wchar_t* row_failed;
};

// `write` may throw DbError to report a failure of its own, since it runs inside the try.
bool WriteRow(Database& database, const Headlines& headlines, std::string_view sql,
              const std::function<void(Statement&)>& write) {
  const wchar_t* headline = headlines.table_failed;
  try {
    Statement statement(database.connection(), sql);
    // From here on the table has been reached, so a later error is logged as one of the row.
    headline = headlines.row_failed;
    write(statement);
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error, LogLines::kDescription);
    return false;
  }
}

void RunOnExistingRow(Statement& statement) {
  // Only an UPDATE can run without error and still change nothing here; an INSERT adds its row or
  // throws. The error thrown ends in WriteRow, as a log entry and false.
  if (statement.Run() == 0) throw DbError("there is no row with this FILE_ID");
}

// `values` fill the placeholders in order. Success means that the statement ran, even if no row
// matched, so deleting twice is no error.
template <typename... Values>
bool DeleteRows(Database& database, const wchar_t* headline, const char* sql,
                const Values&... values) {
  try {
    Execute(database.connection(), sql, values...);
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
}

}  // namespace

bool InsertMainTable(Database& database, const CMainTable& record, WriteMode mode) {
  constexpr char kInsert[] =
      "INSERT INTO MainTable (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, MAKER_ID, SERIES_ID, "
      "ORDER_NUM, STYLE_ID, COLOR_ID, WIDTH, DEPTH, HEIGHT, FILE_EXIST, WINDOW_R, CREATE_DATE, "
      "UPDATE_DATE, CLOUD_ID, PV_FLG, ORIGINAL, THUMBNAIL, FILE_ID) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // FILE_ID comes last in both statements because the UPDATE needs it in its WHERE. The other
  // columns must keep the same order in both, since a single Reset call binds the values for
  // either. The coalesce keeps the old picture only when the thumbnail is bound as NULL; an empty
  // blob would replace it.
  constexpr char kUpdate[] =
      "UPDATE MainTable SET KIND = ?, FOLDER1_ID = ?, FOLDER2_ID = ?, FOLDER3_ID = ?, "
      "MAKER_ID = ?, SERIES_ID = ?, ORDER_NUM = ?, STYLE_ID = ?, COLOR_ID = ?, WIDTH = ?, "
      "DEPTH = ?, HEIGHT = ?, FILE_EXIST = ?, WINDOW_R = ?, CREATE_DATE = ?, UPDATE_DATE = ?, "
      "CLOUD_ID = ?, PV_FLG = ?, ORIGINAL = ?, THUMBNAIL = coalesce(?, THUMBNAIL) "
      "WHERE FILE_ID = ?";
  return WriteRow(
      database, {L"CVTDB_Lib::InsertMainTable error 0", L"CVTDB_Lib::InsertMainTable error 1 "},
      mode == WriteMode::kInsert ? kInsert : kUpdate, [&r = record](Statement& statement) {
        RunOnExistingRow(statement.Reset(r.kind, r.folder1_id, r.folder2_id, r.folder3_id,
                                         r.maker_id, r.series_id, r.order_num, r.style_id,
                                         r.color_id, r.width, r.depth, r.height, r.file_exist,
                                         r.window_r, r.create_date, r.update_date, r.cloud_id,
                                         r.pv_flg, r.original, r.thumbnail, r.file_id));
      });
}

bool InsertMainTable2(Database& database, const CMainTable2& record, WriteMode mode) {
  if (record.folder4_id < 1) return true;
  // A row that holds the pair already is the one to keep, or the pair would be stored twice.
  constexpr char kUpdate[] =
      "UPDATE MainTable2 SET FOLDER4_ID = ?2 WHERE rowid = (SELECT rowid FROM MainTable2 "
      "WHERE FILE_ID = ?1 ORDER BY FOLDER4_ID = ?2 DESC, rowid LIMIT 1)";
  return WriteRow(
      database, {L"CVTDB_Lib::InsertMainTable2 error 0", L"CVTDB_Lib::InsertMainTable2 error 1 "},
      "INSERT INTO MainTable2 (FILE_ID, FOLDER4_ID) VALUES (?, ?)", [&](Statement& insert) {
        // Inserting skips the UPDATE altogether. Updating tries it first and inserts only when it
        // changed no row, that is, when the file had no link yet.
        if (mode == WriteMode::kInsert ||
            Execute(database.connection(), kUpdate, record.file_id, record.folder4_id) == 0) {
          insert.Reset(record.file_id, record.folder4_id).Run();
        }
      });
}

bool InsertFileTable(Database& database, const CFileTable& record, WriteMode mode) {
  // A name left behind by an earlier file with this id gives way.
  constexpr char kInsert[] =
      "INSERT OR REPLACE INTO FileTable (JP, EN, FILE_ID) VALUES (?, nullif(?, ''), ?)";
  // An empty English name becomes NULL and coalesce falls back to the stored EN. JP has no such
  // fallback: an empty one overwrites the stored name.
  constexpr char kUpdate[] =
      "UPDATE FileTable SET JP = ?, EN = coalesce(nullif(?, ''), EN) WHERE FILE_ID = ?";
  return WriteRow(database,
                  {L"CVTDB_Lib::InsertFileTable error 0 ", L"CVTDB_Lib::InsertFileTable error 1 "},
                  mode == WriteMode::kInsert ? kInsert : kUpdate, [&](Statement& statement) {
                    RunOnExistingRow(statement.Reset(record.jp, record.en, record.file_id));
                  });
}

bool InsertInfoTable(Database& database, const CInfoTableEx& record, const HostContext& host,
                     IdMaps& maps) {
  constexpr Headlines kHeadlines{L"CVTDB_Lib::InsertInfoTable error 0 ",
                                 L"CVTDB_Lib::InsertInfoTable error 1 "};
  const CInfoTable& jp = record.jp;
  const CInfoTable& en = record.en;
  if (jp == CInfoTable() && en == CInfoTable()) {
    // The number of deleted rows is ignored, so a file that never had texts succeeds too. Both
    // headlines are the same, so the log does not tell the two stages apart here.
    return WriteRow(database, {kHeadlines.table_failed, kHeadlines.table_failed},
                    "DELETE FROM InfoTable WHERE FILE_ID = ?",
                    [&](Statement& statement) { statement.Reset(record.file_id).Run(); });
  }

  constexpr char kWrite[] =
      "INSERT OR REPLACE INTO InfoTable (FILE_ID, NAME_JP, NAME_EN, MODEL_JP, MODEL_EN, PRICE_JP, "
      "PRICE_EN, REMARK_JP, REMARK_EN, COLOR_JP, COLOR_EN, SPECIAL_JP, SPECIAL_EN, MATERIAL_JP, "
      "MATERIAL_EN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  return WriteRow(database, kHeadlines, kWrite, [&](Statement& statement) {
    statement
        .Reset(record.file_id, jp.name, en.name, jp.model, en.model, jp.price, en.price, jp.remark,
               en.remark, jp.color, en.color, jp.special, en.special, jp.material, en.material)
        .Run();
    // The id and the texts are copied into the callback, because the record may be gone by the
    // time of the commit. `maps` is held by reference and must still exist then. The language is
    // chosen now, not at the commit.
    database.connection().AfterCommit(
        [&maps, id = record.file_id, info = host.japanese_names() ? jp : en] {
          maps.SetInfo(id, info);
        });
  });
}

// A half-written file would be listed without its name.
bool WriteFileRows(Database& database, const Content& content, WriteMode mode,
                   const HostContext& host, IdMaps& maps) {
  try {
    Transaction transaction(database.connection());
    // The first failure stops the chain and the later tables are not tried. The writer that failed
    // has already logged its error, so nothing is logged here, and leaving without Commit gives up
    // the rows written before it.
    if (!InsertMainTable(database, content.main, mode) ||
        !InsertMainTable2(database, content.main2, mode) ||
        !InsertFileTable(database, content.file, mode) ||
        !InsertInfoTable(database, content.info, host, maps)) {
      return false;
    }
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    // The writers keep their own errors to themselves, so what arrives here comes from the
    // transaction itself, such as a failed begin or commit. It shares its headline with
    // InsertMainTable.
    database.LogError(L"CVTDB_Lib::InsertMainTable error 0", error, LogLines::kDescription);
    return false;
  }
}

bool DeleteMainTable(Database& database, int file_id) {
  return DeleteRows(database, L"CVTDB_Lib::DeleteMainTable error ",
                    "DELETE FROM MainTable WHERE FILE_ID = ?", file_id);
}

bool DeleteFileTable(Database& database, int file_id) {
  return DeleteRows(database, L"CVTDB_Lib::DeleteFileTable error ",
                    "DELETE FROM FileTable WHERE FILE_ID = ?", file_id);
}

// Removes the link to this one folder and leaves the file's other level-4 links. Unlike
// InsertMainTable2, it does not pass over ids below 1, so it needs the table to exist whatever the
// id.
bool DeleteMainTable2(Database& database, const CMainTable2& record) {
  return DeleteRows(database, L"CVTDB_Lib::DeleteMainTable2 error ",
                    "DELETE FROM MainTable2 WHERE FILE_ID = ? AND FOLDER4_ID = ?", record.file_id,
                    record.folder4_id);
}

}  // namespace vtdb
