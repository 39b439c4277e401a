#include "online/sync/content_presence.h"

#include <vector>

#include "database/statement.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "selection/folder_paths.h"

namespace vtdb {
namespace {

// Empty while one of the chain's folders is not stored.
std::wstring FolderOnDisk(const SyncContext& context, const FolderChainKey& chain) {
  const std::wstring folder =
      GetFolderPath(context.database, chain, context.product.switches.edition_d);
  return folder.empty() ? folder : JoinPath({context.host.common_data_path, folder});
}

bool Holds(const std::wstring& folder, const std::wstring& file_name) {
  if (folder.empty()) return false;
  const std::wstring path = JoinPath({folder, file_name});
  return path.size() <= kMaxPathLength && FileExists(path);
}

}  // namespace

bool IsOnDisk(const SyncContext& context, const CMainTable& file) {
  const FolderChainKey chain{file.kind, file.folder1_id, file.folder2_id, file.folder3_id};
  return Holds(FolderOnDisk(context, chain), file.original);
}

FolderChains ChainsWithoutPath(const SyncContext& context, const FolderChains& chains) {
  FolderChains found;
  for (FolderChainKey chain : chains) {
    chain.folder4_id = 0;
    if (FolderOnDisk(context, chain).empty()) found.insert(chain);
  }
  return found;
}

void MarkFilesOnDisk(const SyncContext& context, const FolderChains& chains) {
  Connection& connection = context.database.connection();
  std::vector<int> present;
  for (const FolderChainKey& chain : chains) {
    const std::wstring folder = FolderOnDisk(context, chain);
    if (folder.empty() || !PathExists(folder)) continue;
    Statement absent(connection,
                     "SELECT FILE_ID, ORIGINAL FROM MainTable "
                     "WHERE KIND = ? AND +FOLDER1_ID = ? AND +FOLDER2_ID = ? AND FOLDER3_ID = ? "
                     "AND FILE_EXIST = 0 AND CLOUD_ID <> ''",
                     chain.kind, chain.folder1_id, chain.folder2_id, chain.folder3_id);
    while (absent.Step()) {
      if (Holds(folder, absent.Text(1))) present.push_back(absent.Int(0));
    }
  }
  for (const int file_id : present) {
    Execute(connection, "UPDATE MainTable SET FILE_EXIST = 1 WHERE FILE_ID = ?", file_id);
  }
}

}  // namespace vtdb
