#include "selection/folder_paths.h"

#include "database/part_path.h"
#include "database/schema.h"
#include "database/statement.h"
#include "platform/format.h"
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

// These select the display name, the name on disk, and what leads to the folder.
constexpr char kFolder1ById[] =
    "SELECT %s, PATH FROM FolderTable1 WHERE FOLDER1_ID = ? AND KIND = ?";

constexpr char kFolder2ById[] =
    "SELECT FolderTable2.%s, ORIGINAL, PATH FROM FolderTable2 "
    "JOIN Folder1Folder2 USING (KIND, FOLDER2_ID) JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
    "WHERE FOLDER2_ID = ? AND KIND = ? AND FOLDER1_ID = ?";

// Where its level-2 folder is linked under several level-1 folders, the folder's own comes first.
constexpr char kFolder3ById[] =
    "SELECT FolderTable3.%s, FolderTable3.ORIGINAL, PATH, FolderTable2.ORIGINAL, FOLDER2_ID "
    "FROM FolderTable1 JOIN Folder1Folder2 USING (KIND, FOLDER1_ID) "
    "JOIN FolderTable2 USING (KIND, FOLDER2_ID) JOIN FolderTable3 USING (KIND, FOLDER2_ID) "
    "WHERE FOLDER3_ID = ? AND KIND = ? "
    "ORDER BY FolderTable1.FOLDER1_ID IS NOT FolderTable3.FOLDER1_ID";

constexpr char kFolder4OfFile[] =
    "SELECT FOLDER4_ID, FolderTable4.%s FROM MainTable JOIN MainTable2 USING (FILE_ID) "
    "JOIN FolderTable4 USING (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FOLDER4_ID) "
    "JOIN FolderTable3 USING (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID) "
    "JOIN FolderTable2 USING (KIND, FOLDER2_ID) JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
    "WHERE MainTable.ORIGINAL = ?1 AND FolderTable3.ORIGINAL = ?2 AND FolderTable2.ORIGINAL = ?3 "
    "AND FolderTable1.PATH = ?4 AND (?5 < 0 OR FOLDER4_ID = ?5)";

}  // namespace

std::wstring GetFolderPath(Database& database, const FolderChainKey& folder, bool edition_d) {
  const bool has_level4 = folder.folder4_id > 0;
  try {
    Connection& connection = database.connection();
    Statement row = has_level4
                        ? Statement(connection, kFourLevelPath, folder.kind, folder.folder1_id,
                                    folder.folder2_id, folder.folder3_id, folder.folder4_id)
                        : Statement(connection, kThreeLevelPath, folder.kind, folder.folder1_id,
                                    folder.folder2_id, folder.folder3_id);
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

std::optional<NamedFolder> GetFolderNameByID(Database& database, const HostContext& host, int kind,
                                             int level, int id, int folder1_id, bool with_path,
                                             bool edition_d) {
  const char* const sql = level == 1   ? kFolder1ById
                          : level == 2 ? kFolder2ById
                          : level == 3 ? kFolder3ById
                                       : "";
  try {
    Connection& connection = database.connection();
    const std::string text = Format(sql, host.language_column());
    Statement row = level == 2 ? Statement(connection, text, id, kind, folder1_id)
                               : Statement(connection, text, id, kind);
    if (!row.Step()) return {};

    NamedFolder folder{row.Text(0), row.Text(1)};
    if (level == 1) {
      folder.parent_id = -1;
    } else if (with_path) {
      if (level == 3) {
        folder.disk_name.insert(0, row.Text(3) + L'\\');
        folder.parent_id = row.Int(4);
      }
      folder.disk_name.insert(0, WithoutRoot(row.Text(2)));
    } else if (level == 2) {
      folder.disk_name = Folder2DiskName(id, folder.disk_name, edition_d);
    }
    return folder;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetFolderNameByID error", error);
    return {};
  }
}

std::optional<Folder4> GetFolder4(Database& database, const HostContext& host,
                                  std::wstring_view path, int kind, int folder4_id) {
  const PartFolders folders = LocatePartFile(path, kind);
  try {
    Statement row(database.connection(), Format(kFolder4OfFile, host.language_column()),
                  SplitPath(path).name, folders.level3, folders.level2, folders.root, folder4_id);
    if (row.Step()) return Folder4{row.Int(0), row.Text(1)};
  } catch (const DbError& error) {
    // A catalogue without level-4 folders has none for any file.
    Connection& connection = database.connection();
    if (!LacksOfficePaletteTable(connection, "MainTable2") &&
        !LacksOfficePaletteTable(connection, "FolderTable4")) {
      database.LogError(L"CVTDB_Lib::GetFolder4 error", error, LogLines::kStatementAndDescription);
    }
  }
  return {};
}

}  // namespace vtdb
