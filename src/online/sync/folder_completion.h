#pragma once

#include "online/sync/sync_context.h"

namespace vtdb {

// Adds the product's level-3 folders that the catalogue lacks, with those of their level-2 folders
// that it lacks too. The lists come from the service, or from their offline copies. The rows and
// their links are written all or not at all, and only a success closes the connection.
bool UpdateFolderTableAll(const SyncContext& context, bool online);

}  // namespace vtdb
