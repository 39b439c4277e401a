#pragma once

#include <span>
#include <string>

#include "indexing/index_context.h"

namespace vtdb {

// kUnknown: the path is too long, the system would not say, or there is no data folder to look in.
enum class Presence { kMissing, kPresent, kUnknown };

// The disk folder of a level-2 folder under the level-1 folder with the PATH `root`.
std::wstring Folder2Path(const IndexContext& context, std::wstring_view root, int folder2_id,
                         std::wstring_view original);

// Of a file or a folder below the data folder.
Presence TestPresence(const IndexContext& context, const std::wstring& path);

// Of something named `name` in any of the folders. It is missing only when all are known to lack
// it.
Presence TestPresence(const IndexContext& context, std::span<const std::wstring> folders,
                      std::wstring_view name);

}  // namespace vtdb
