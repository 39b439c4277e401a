#include "indexing/folder_walk.h"

#include <optional>
#include <tuple>

#include "database/statement.h"
#include "indexing/disk_presence.h"
#include "indexing/record_builder.h"
#include "platform/canonical_path.h"
#include "platform/folder_listing.h"
#include "platform/handles.h"
#include "platform/paths.h"
#include "platform/system_text.h"

namespace vtdb {
namespace {

std::wstring_view ExtensionOfKind(int kind) {
  constexpr int kKindOther2 = 2;
  switch (kind) {
    case kKindMaterial:
      return L".vtb";
    case kKindOther2:
      return L".vwm";
    case kKindOther3:
    case kKindOther4:
      return L".vwd";
    default:
      return L".v3d";
  }
}

// Each gives the level-1 PATH, then the level-2 id and name and the level-3 name where it has them.
const char* FolderQuery(int level) {
  if (level == 1) {
    return "SELECT PATH, NULL, NULL, NULL FROM FolderTable1 WHERE FOLDER1_ID = ? AND KIND = ?";
  }
  if (level == 2) {
    return "SELECT FolderTable1.PATH, FolderTable2.FOLDER2_ID, FolderTable2.ORIGINAL, NULL "
           "FROM FolderTable1 JOIN Folder1Folder2 USING (KIND, FOLDER1_ID) "
           "JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
           "WHERE FolderTable2.FOLDER2_ID = ? AND FolderTable2.KIND = ?";
  }
  return "SELECT FolderTable1.PATH, FolderTable2.FOLDER2_ID, FolderTable2.ORIGINAL, "
         "FolderTable3.ORIGINAL FROM FolderTable1 "
         "JOIN Folder1Folder2 USING (KIND, FOLDER1_ID) JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
         "JOIN FolderTable3 USING (KIND, FOLDER2_ID) "
         "WHERE FolderTable3.FOLDER3_ID = ? AND FolderTable3.KIND = ?";
}

// The same for all the paths that lead to one folder.
std::optional<std::tuple<DWORD, DWORD, DWORD>> FolderIdentity(const std::wstring& path) {
  const KernelHandle folder(NullIfInvalid(
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
  BY_HANDLE_FILE_INFORMATION about;
  if (!folder || !GetFileInformationByHandle(folder.get(), &about)) return {};
  return std::tuple(about.dwVolumeSerialNumber, about.nFileIndexHigh, about.nFileIndexLow);
}

bool LeadsToFolderAbove(const std::wstring& link) {
  const auto target = FolderIdentity(link);
  for (size_t end = 0; target && (end = link.find(L'\\', end + 1)) != link.npos;) {
    if (FolderIdentity(link.substr(0, end + 1)) == target) return true;
  }
  return false;
}

}  // namespace

void CollectPartFiles(const std::wstring& folder, std::wstring_view extension,
                      std::vector<std::wstring>& paths) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    std::wstring path = JoinPath({folder, entry.name});
    if (entry.is_hidden || path.size() > kMaxPathLength) continue;
    if (!entry.is_folder) {
      if (EqualsIgnoreCase(SplitPath(path).extension, extension)) paths.push_back(std::move(path));
    } else if (!entry.is_link || !LeadsToFolderAbove(path)) {
      CollectPartFiles(path, extension, paths);
    }
  }
}

std::vector<std::wstring> CollectFolderFiles(const IndexContext& context, int kind, int level,
                                             int folder_id) {
  std::vector<std::wstring> folders;
  for (Statement row(context.database.connection(), FolderQuery(level), folder_id, kind);
       row.Step();) {
    const std::wstring level2 = row.IsNull(1)
                                    ? JoinPath({context.host.common_data_path, row.Text(0)})
                                    : Folder2Path(context, row.Text(0), row.Int(1), row.Text(2));
    // The files found in there then have canonical paths too.
    folders.push_back(CanonicalPath(JoinPath({level2, row.Text(3)})));
  }
  std::vector<std::wstring> paths;
  for (const std::wstring& folder : folders) CollectPartFiles(folder, ExtensionOfKind(kind), paths);
  return paths;
}

}  // namespace vtdb
