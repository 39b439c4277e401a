#pragma once

// Registering the folders of a part's or material's path, so that files in them can be added. The
// file need not exist, and a path with another extension succeeds without effect.
//
// Both write all their rows or none, connect when needed and leave the connection open. False when
// the path does not lie in a registered level-1 folder of the data folder, or the catalogue fails.
// A registered folder is used where it lies on the path as the file system compares names; where a
// level-2 name, or a maker's folder, is registered only in another width or kana, nothing is
// written.

#include <string>

#include "indexing/index_context.h"

namespace vtdb {

// Levels 2 and 3. Nothing is written when the level-3 name is registered under any parent.
bool AddFolder(const IndexContext& context, const std::wstring& path);

// Levels 2 and 3 and the maker, for the maker-folder layout.
bool AddFolderForQELEvent(const IndexContext& context, const std::wstring& path);

}  // namespace vtdb
