/*
 * Looks up a file's level-4 folder link with one query, leaving the answer in the caller's
 * FileLookup.
 */
#include "database/file_lookup.h"

#include "database/schema.h"
#include "database/statement.h"

namespace vtdb {

void FindLevel4Link(Database& database, int folder4_id, FileLookup& file) {
  file.folder4_id = folder4_id;
  try {
    // The template has no MainTable2, and a catalogue without one holds no level-4 links.
    if (!TableExists(database.connection(), L"MainTable2")) return;
    // With ?2 at 0 or below the folder test is always true and a row of any folder will do; with
    // 7, only a link to folder 7 counts.
    Statement row(database.connection(),
                  "SELECT MainTable2.FOLDER4_ID FROM MainTable2 "
                  "WHERE MainTable2.FILE_ID = ?1 AND (?2 <= 0 OR MainTable2.FOLDER4_ID = ?2)",
                  file.file_id, folder4_id);
    file.has_main_table2_row = row.Step();
    if (file.has_main_table2_row && folder4_id == 0) file.folder4_id = row.Int(0);
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::IsRecordExist error 2", error,
                      LogLines::kStatementAndDescription);
  }
}

}  // namespace vtdb
