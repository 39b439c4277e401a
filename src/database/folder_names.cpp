#include "database/folder_names.h"

#include "database/statement.h"
#include "platform/format.h"

namespace vtdb {

void FolderNames::Load(Database& database, const HostContext& host) {
  if (!tables_[0].empty()) return;
  int level = 1;
  try {
    for (; level <= kLevels; ++level) {
      Statement row(database.connection(),
                    Format("SELECT %s, %s FROM FolderTable%d;", level == 1 ? "PATH" : "ORIGINAL",
                           host.language_column(), level));
      while (row.Step()) {
        std::wstring disk_name = row.Text(0);
        std::wstring name = row.Text(1);
        if (disk_name.empty() || name.empty()) continue;
        tables_[level - 1].insert_or_assign(std::move(disk_name), std::move(name));
      }
    }
  } catch (const DbError& error) {
    // Most catalogues have no FolderTable4.
    if (level != kLevels) database.LogError(L"CVTDB_Lib::FolderNameConvert error", error);
  }
}

std::wstring_view FolderNames::FolderNameConvert(int level, std::wstring_view disk_name) const {
  if (level < 1 || level > kLevels) return disk_name;
  const auto found = tables_[level - 1].find(disk_name);
  return found == tables_[level - 1].end() ? disk_name : found->second;
}

}  // namespace vtdb
