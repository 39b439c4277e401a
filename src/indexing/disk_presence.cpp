#include "indexing/disk_presence.h"

#include "database/part_path.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace vtdb {

std::wstring Folder2Path(const IndexContext& context, std::wstring_view root, int folder2_id,
                         std::wstring_view original) {
  return JoinPath({context.host.common_data_path, root,
                   Folder2DiskName(folder2_id, original, context.switches.edition_d)});
}

Presence TestPresence(const IndexContext& context, const std::wstring& path) {
  if (context.host.common_data_path.empty() || path.size() > kMaxPathLength) {
    return Presence::kUnknown;
  }
  if (PathExists(path)) return Presence::kPresent;
  // A server that is down or a folder that we may not enter must not cost anybody their rows.
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                 error == ERROR_INVALID_NAME
             ? Presence::kMissing
             : Presence::kUnknown;
}

Presence TestPresence(const IndexContext& context, std::span<const std::wstring> folders,
                      std::wstring_view name) {
  Presence verdict = Presence::kMissing;
  for (const std::wstring& folder : folders) {
    const Presence presence = TestPresence(context, JoinPath({folder, name}));
    if (presence == Presence::kPresent) return presence;
    if (presence == Presence::kUnknown) verdict = presence;
  }
  return verdict;
}

}  // namespace vtdb
