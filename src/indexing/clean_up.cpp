#include "indexing/clean_up.h"

#include <algorithm>
#include <vector>

#include "database/schema.h"
#include "database/transaction.h"
#include "indexing/disk_presence.h"
#include "indexing/row_finder.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

// The applications count on these folders, whether they are on disk or not.
constexpr int kProtectedFolder2Ids[] = {1070, 1071, 1072, 30001, 30100};
constexpr int kProtectedFolder3Ids[] = {1012070, 1012071, 1012072};

// Both have the same columns.
constexpr char kLevel3Folders[] =
    "SELECT KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FolderTable1.PATH, FolderTable2.ORIGINAL, "
    "FolderTable3.ORIGINAL FROM FolderTable3 JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
    "JOIN FolderTable2 USING (KIND, FOLDER2_ID)";
constexpr char kLevel2Links[] =
    "SELECT KIND, FOLDER1_ID, FOLDER2_ID, 0, FolderTable1.PATH, FolderTable2.ORIGINAL, NULL "
    "FROM Folder1Folder2 JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
    "JOIN FolderTable2 USING (KIND, FOLDER2_ID) WHERE KIND In (0,1)";

constexpr char kLocalFiles[] =
    "FileTable.FILE_ID IS NOT NULL AND (MainTable.CLOUD_ID IS NULL OR MainTable.CLOUD_ID='')";

bool IsProtected(const FolderChainKey& folder) {
  return std::ranges::count(kProtectedFolder2Ids, folder.folder2_id) > 0 ||
         std::ranges::count(kProtectedFolder3Ids, folder.folder3_id) > 0;
}

// While the data folder's drive is unplugged everything looks missing, but nothing is gone.
bool IsGone(const IndexContext& context, Presence presence) {
  return presence == Presence::kMissing && PathExists(WithBackslash(context.host.common_data_path));
}

std::vector<FolderChainKey> FindMissingFolders(const IndexContext& context, const char* query) {
  std::vector<FolderChainKey> missing;
  for (Statement row(context.database.connection(), query); row.Step();) {
    const FolderChainKey folder{row.Int(0), row.Int(1), row.Int(2), row.Int(3)};
    const std::wstring path =
        JoinPath({Folder2Path(context, row.Text(4), folder.folder2_id, row.Text(5)), row.Text(6)});
    if (!IsProtected(folder) && IsGone(context, TestPresence(context, path))) {
      missing.push_back(folder);
    }
  }
  return missing;
}

void DeleteFolders(Connection& connection, const std::vector<FolderChainKey>& level3_folders,
                   const std::vector<FolderChainKey>& links) {
  Transaction transaction(connection);
  for (const FolderChainKey& folder : level3_folders) {
    Execute(connection,
            "DELETE FROM FolderTable3 WHERE KIND=? AND FOLDER1_ID=? AND FOLDER2_ID=? "
            "AND FOLDER3_ID=?",
            folder.kind, folder.folder1_id, folder.folder2_id, folder.folder3_id);
  }
  for (const FolderChainKey& link : links) {
    Execute(connection, "DELETE FROM Folder1Folder2 WHERE KIND=? AND FOLDER1_ID=? AND FOLDER2_ID=?",
            link.kind, link.folder1_id, link.folder2_id);
  }
  transaction.Commit();
}

void DeleteFiles(Connection& connection, const std::vector<IndexedFile>& files) {
  Transaction transaction(connection);
  // Since the disk was tested, another process may have freed the id and given it to another file.
  RepeatedStatement main_row(connection,
                             "DELETE FROM MainTable WHERE FILE_ID=? AND coalesce(ORIGINAL, '')=? "
                             "AND FOLDER2_ID=? AND coalesce(FOLDER3_ID, 0)=?");
  std::vector<RepeatedStatement> other_rows;
  other_rows.emplace_back(connection, "DELETE FROM FileTable WHERE FILE_ID=?");
  other_rows.emplace_back(connection, "DELETE FROM InfoTable WHERE FILE_ID=?");
  if (TableExists(connection, L"MainTable2")) {
    other_rows.emplace_back(connection, "DELETE FROM MainTable2 WHERE FILE_ID=?");
  }
  for (const IndexedFile& file : files) {
    if (main_row.Reset(file.file_id, file.name, file.chain.folder2_id, file.chain.folder3_id)
            .Run() == 0) {
      continue;
    }
    for (RepeatedStatement& rows : other_rows) rows.Reset(file.file_id).Run();
  }
  transaction.Commit();
}

}  // namespace

bool DeleteNonExistentFolderRecords(const IndexContext& context) {
  Database& database = context.database;
  if (!database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(database);
  const wchar_t* headline = L"CVTDB_Lib::DeleteNonExistentFolderRecords SelectFolder3 error";
  try {
    const std::vector<FolderChainKey> level3_folders = FindMissingFolders(context, kLevel3Folders);
    headline = L"CVTDB_Lib::DeleteNonExistentFolderRecords SelectFolder2 error";
    const std::vector<FolderChainKey> links = FindMissingFolders(context, kLevel2Links);
    headline = L"CVTDB_Lib::DeleteNonExistentFolderRecords error";
    DeleteFolders(database.connection(), level3_folders, links);
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error);
    return false;
  }
}

bool DeleteNonExistentPartsRecords(const IndexContext& context) {
  Database& database = context.database;
  if (!database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(database);
  try {
    const std::vector<IndexedFile> files = IndexedFileQuery(context, kLocalFiles).Run();
    // Read alone, each row keeps all its folders: one is gone only when none of them holds it.
    const RowFolders folders({});
    std::vector<IndexedFile> gone;
    for (const IndexedFile& file : files) {
      if (IsGone(context, TestPresence(context, folders.Of(file), file.installed_name))) {
        gone.push_back(file);
      }
    }
    DeleteFiles(database.connection(), gone);
    return true;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::DeleteNonExistentPartsRecords error", error);
    return false;
  }
}

}  // namespace vtdb
