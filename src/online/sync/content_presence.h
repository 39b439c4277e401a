#pragma once

// Whether the files of contents are on disk already. A file's path is known only once its folders
// are stored, and an update stores those last. The caller keeps the connection open.

#include "online/sync/content_folders.h"
#include "online/sync/sync_context.h"

namespace vtdb {

// False while the content's folders are not stored.
bool IsOnDisk(const SyncContext& context, const CMainTable& file);

// The chains that lack a stored folder, down to level 3.
FolderChains ChainsWithoutPath(const SyncContext& context, const FolderChains& chains);

// Sets FILE_EXIST for the online contents of these chains whose files are there. Throws DbError.
void MarkFilesOnDisk(const SyncContext& context, const FolderChains& chains);

}  // namespace vtdb
