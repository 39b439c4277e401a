#pragma once

#include "database/database.h"

namespace vtdb {

// Numbers the level-2 part folders from 0 by name: first those that users have added, then the
// installed ones. All or nothing. Connects when needed, and closes the connection.
bool UpdateFolderNumber(Database& database);

}  // namespace vtdb
