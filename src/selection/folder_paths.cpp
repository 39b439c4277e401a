#include "selection/folder_paths.h"

#include "database/part_path.h"
#include "database/statement.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

constexpr char kThreeLevelPath[] =
    "SELECT FolderTable1.PATH, FolderTable2.ORIGINAL, FolderTable3.ORIGINAL "
    "FROM FolderTable1, FolderTable2 JOIN FolderTable3 USING (FOLDER2_ID) "
    "WHERE FolderTable1.KIND = ?1 AND FolderTable2.KIND = ?1 AND FolderTable3.KIND = ?1 "
    "AND FolderTable1.FOLDER1_ID = ?2 AND FOLDER2_ID = ?3 AND FOLDER3_ID = ?4";

constexpr char kFourLevelPath[] =
    "SELECT FolderTable1.PATH, FolderTable2.ORIGINAL, FolderTable3.ORIGINAL, FolderTable4.ORIGINAL "
    "FROM FolderTable1, FolderTable2 JOIN FolderTable3 USING (FOLDER2_ID) "
    "JOIN FolderTable4 USING (FOLDER2_ID, FOLDER3_ID) "
    "WHERE FolderTable1.KIND = ?1 AND FolderTable2.KIND = ?1 AND FolderTable3.KIND = ?1 "
    "AND FolderTable4.KIND = ?1 "
    "AND FolderTable1.FOLDER1_ID = ?2 AND FOLDER2_ID = ?3 AND FOLDER3_ID = ?4 AND FOLDER4_ID = ?5";

}  // namespace

std::wstring GetFolderPath(Database& database, const FolderChainKey& folder, bool edition_d) {
  const bool has_level4 = folder.folder4_id > 0;
  try {
    Statement row(database.connection(), has_level4 ? kFourLevelPath : kThreeLevelPath, folder.kind,
                  folder.folder1_id, folder.folder2_id, folder.folder3_id);
    if (has_level4) row.Bind(5, folder.folder4_id);
    if (!row.Step()) return {};
    std::wstring path =
        JoinPath({row.Text(0), Folder2DiskName(folder.folder2_id, row.Text(1), edition_d),
                  row.Text(2), row.Text(3)});
    if (path.size() <= kMaxPathLength) return path;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetFolderPath error", error);
  }
  return {};
}

}  // namespace vtdb
