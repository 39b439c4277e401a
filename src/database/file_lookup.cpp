#include "database/file_lookup.h"

#include "database/ids.h"
#include "database/part_path.h"
#include "database/schema.h"
#include "database/statement.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

// The level-3 id is compared even when it is 0, or a file in a level-2 folder would be taken for
// its namesake in one of the sub-folders.
constexpr char kFileQuery[] =
    "SELECT MainTable.FILE_ID, MainTable.CLOUD_ID, MainTable.ORDER_NUM "
    "FROM MainTable INDEXED BY MainTable_ORIGINAL "
    "JOIN FolderTable1 USING (KIND, FOLDER1_ID) JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
    "JOIN FileTable USING (FILE_ID) "
    "WHERE MainTable.ORIGINAL = ?1 AND MainTable.FOLDER1_ID = ?2 AND MainTable.FOLDER2_ID = ?3 "
    "AND MainTable.FOLDER3_ID = ?4 AND (?5 = 0 OR MainTable.MAKER_ID = ?5) "
    "AND (?4 = 0 OR EXISTS (SELECT 1 FROM FolderTable3 WHERE FolderTable3.KIND = MainTable.KIND "
    "AND FolderTable3.FOLDER1_ID = ?2 AND FolderTable3.FOLDER2_ID = ?3 "
    "AND FolderTable3.FOLDER3_ID = ?4))";

enum class Layout { kPlain, kMakerFolders };

std::optional<FileLookup> FindFile(Database& database, std::wstring_view path, int kind,
                                   Layout layout, const wchar_t* headline) {
  PartFolders names = LocatePartFile(path, kind);
  if (names.level2 == kRenamedFolder2OnDisk) names.level2 = kRenamedFolder2Stored;

  FileLookup file;
  file.folder1_id = GetIDFromTable(database, kind, kFolder1ByPath, names.root);
  file.folder2_id = GetIDFromTable(database, kind, kFolder2ByName, names.level2);
  if (!names.level3.empty()) {
    file.folder3_id = GetIDFromTable(database, kind, kFolder3ByName, names.level3);
  }
  if (layout == Layout::kMakerFolders && !names.level4.empty()) {
    file.maker_id = GetIDFromTable(database, kMakerByName, names.level4);
  }

  try {
    Statement row(database.connection(), kFileQuery, SplitPath(path).name, file.folder1_id,
                  file.folder2_id, file.folder3_id, file.maker_id);
    file.found = row.Step();
    if (file.found) {
      file.file_id = row.Int(0);
      file.cloud_id = row.Text(1);
      file.order_num = row.Int(2);
    }
    return file;
  } catch (const DbError& error) {
    database.LogError(headline, error, LogLines::kStatementAndDescription);
    return {};
  }
}

}  // namespace

std::optional<FileLookup> IsRecordExist(Database& database, std::wstring_view path, int kind,
                                        int folder4_id) {
  auto file = FindFile(database, path, kind, Layout::kPlain, L"CVTDB_Lib::IsRecordExist error");
  if (file) FindLevel4Link(database, folder4_id, *file);
  return file;
}

void FindLevel4Link(Database& database, int folder4_id, FileLookup& file) {
  file.folder4_id = folder4_id;
  try {
    // The template has no MainTable2, and a catalogue without one holds no level-4 links.
    if (!TableExists(database.connection(), L"MainTable2")) return;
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

std::optional<FileLookup> IsRecordExistForQELEvent(Database& database, std::wstring_view path,
                                                   int kind) {
  return FindFile(database, path, kind, Layout::kMakerFolders,
                  L"CVTDB_Lib::IsRecordExistForQELEvent error");
}

}  // namespace vtdb
