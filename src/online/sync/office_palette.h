#pragma once

#include "online/sync/sync_context.h"

namespace vtdb {

// Gives the catalogue its fourth folder level: creates MainTable2 and FolderTable4 and fills them
// from the service. True once that is done, by this call or an earlier one. After a fill that
// failed or was interrupted the tables stay, and the next call completes it.
bool CreateTableForOfficePalette(const SyncContext& context);

// Whether the tables are there, filled or not. Logs nothing, and throws DbError.
bool HasOfficePaletteTables(Connection& connection);

}  // namespace vtdb
