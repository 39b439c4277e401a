#pragma once

#include <string>
#include <vector>

#include "indexing/index_context.h"

namespace vtdb {

// Appends the files with that extension in the folder and below it, depth first. It leaves out what
// is hidden, what has too long a path, and links that lead back to a folder above them.
void CollectPartFiles(const std::wstring& folder, std::wstring_view extension,
                      std::vector<std::wstring>& paths);

// The files of a kind in the disk folders of one catalogue folder; there are several when its
// level-2 folder is listed under several level-1 folders. Needs an open connection, and throws
// DbError.
std::vector<std::wstring> CollectFolderFiles(const IndexContext& context, int kind, int level,
                                             int folder_id);

}  // namespace vtdb
