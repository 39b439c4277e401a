#pragma once

// Folders' names and paths by their ids, and the reverse for a file's level-4 folder. All of it
// runs on the connection that the caller has opened, and logs its own failures.

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/records.h"

namespace vtdb {

// The folder's path relative to the common data folder, without a closing backslash. A level-4 id
// below 1 makes it a level-3 folder. Empty when the ids name no chain of folders, when the path is
// longer than Windows takes, and after a failure.
std::wstring GetFolderPath(Database& database, const FolderChainKey& folder, bool edition_d);

// A level-1 folder's PATH without its first component: 01LIVING\ of \PARTS\01LIVING\.
inline std::wstring_view WithoutRoot(std::wstring_view level1_path) {
  return level1_path.substr(level1_path.find(L'\\', 1) + 1);
}

struct NamedFolder {
  std::wstring name;
  std::wstring disk_name;
  std::optional<int> parent_id;  // at level 1, and at level 3 with the path
};

// A folder of level 1 to 3; one of level 2 is looked for under `folder1_id`. `with_path` puts the
// folders above, but for the root, before its name on disk.
std::optional<NamedFolder> GetFolderNameByID(Database& database, const HostContext& host, int kind,
                                             int level, int id, int folder1_id, bool with_path,
                                             bool edition_d);

struct Folder4 {
  int id;
  std::wstring name;
};

// The level-4 folder of the file at `path`; a `folder4_id` of 0 or more admits only that one.
std::optional<Folder4> GetFolder4(Database& database, const HostContext& host,
                                  std::wstring_view path, int kind, int folder4_id);

}  // namespace vtdb
