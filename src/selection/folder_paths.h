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

}  // namespace vtdb
