#pragma once

// The folder rows that downloaded contents need. Each function connects when needed, leaves the
// connection open and logs its own failures.

#include <set>

#include "database/database.h"
#include "online/sync/master_lists.h"

namespace vtdb {

using FolderChains = std::set<FolderChainKey>;

// The row of a listed folder, as the folder of that level in `chain`.
CFolderTable2 Folder2Row(const ListedFolder& listed, const FolderChainKey& chain);
CFolderTable3 Folder3Row(const ListedFolder& listed, const FolderChainKey& chain);
CFolderTable4 Folder4Row(const ListedFolder& listed, const FolderChainKey& chain);

// Each gives the stored folder with the record's ids the record's names, and keeps the rest of it;
// at level 2 that includes the Japanese name. Where there is no such folder, there is nothing to
// do.
bool UpdateFolderTable2(Database& database, const CFolderTable2& folder);
bool UpdateFolderTable3(Database& database, const CFolderTable3& folder);
bool UpdateFolderTable4(Database& database, const CFolderTable4& folder);

// Writes what the masters know about the folders of the chains, and links each chain's level-2
// folder to its level-1 folder. True when every write succeeded. All are in one transaction, whose
// own failure is thrown as DbError.
bool WriteContentFolders(Database& database, const FolderChains& chains,
                         const FolderMasters& masters);

}  // namespace vtdb
