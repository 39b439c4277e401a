#pragma once

// Writing and testing folder rows, folder links and maker rows. Each function connects when needed,
// leaves the connection open, and logs its own failures.

#include "database/database.h"
#include "database/records.h"

namespace vtdb {

// Each replaces the row with the same key, or leaves it as it was when the new one is refused.
bool AddFolderTable2(Database& database, const CFolderTable2& folder);  // kind, level 2
bool AddFolderTable3(Database& database, const CFolderTable3& folder);  // kind, levels 2 and 3
bool AddFolderTable4(Database& database, const CFolderTable4& folder);  // kind, all four levels
bool AddMakerTableForQELEvent(Database& database, const CMakerTableEx& maker);  // id

// Lists the chain's level-2 folder under its level-1 folder, unless it is there already.
bool AddFolder1Folder2(Database& database, const FolderChainKey& chain);

// False also when the test fails. A folder id of either kind counts.
bool IsRecordExistFolderTable2(Database& database, int folder2_id);
bool IsRecordExistFolderTable3(Database& database, int folder3_id);
bool IsRecordExistFolderTable4(Database& database, int folder4_id);
bool IsRecordExistFolder1Folder2Table(Database& database, int kind, int folder1_id, int folder2_id);

}  // namespace vtdb
