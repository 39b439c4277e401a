#pragma once

// Keeping MainTable.FILE_EXIST in step with the disk. Every function logs its own failures.

#include <optional>

#include "indexing/file_times.h"
#include "indexing/index_context.h"

namespace vtdb {

// Tests the files of one folder of level 1 to 3, or of all folders, and closes the connection. A
// file that cannot be tested keeps its value, and in the maker-folder layout so does one outside a
// maker's folder during the round over all folders. False when a change could not be written.
bool UpdateFileExists(const IndexContext& context, int kind, int level, int folder_id);
bool UpdateFileExistsAll(const IndexContext& context);

// These change one row, on the connection that the caller has opened. Without `times` the row keeps
// its dates.
bool MarkFileMissing(Database& database, int file_id);
bool MarkFilePresent(Database& database, int file_id, const std::optional<FileTimes>& times);

}  // namespace vtdb
