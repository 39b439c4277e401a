#pragma once

// Copies of the service's folder lists, which an installation may have left in the folder PARTS of
// the common data folder. A copy that is there but cannot be read is logged, and counts as empty.

#include <optional>
#include <string>

#include "online/sync/master_lists.h"
#include "product/log.h"

namespace vtdb {

// Levels 2 and 3. No value when one of their four files is missing.
std::optional<FolderMasters> GetPVFolderOfflineMode(const std::wstring& common_data_path, Log& log);

// No value when the file is missing.
std::optional<FolderIDList> GetFolderIDListOfflineMode(const std::wstring& common_data_path,
                                                       Log& log);

}  // namespace vtdb
