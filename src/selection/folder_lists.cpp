#include "selection/folder_lists.h"

#include "database/statement.h"
#include "platform/format.h"

namespace vtdb {

std::vector<FolderIndexEntry> GetFolderIndex1(Database& database, const HostContext& host,
                                              int kind) {
  std::vector<FolderIndexEntry> list;
  try {
    Statement row(database.connection(),
                  Format("SELECT FOLDER1_ID, %s, PATH FROM FolderTable1 WHERE KIND=?;",
                         host.language_column()),
                  kind);
    while (row.Step()) {
      list.push_back({.id = row.Int(0), .name = row.Text(1), .disk_name = row.Text(2)});
    }
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetFolderIndex1 error", error);
  }
  return list;
}

}  // namespace vtdb
