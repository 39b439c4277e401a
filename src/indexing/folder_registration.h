#pragma once

// Registering the folders of a part's or material's path, so that files in them can be added. The
// file need not exist, and a path with another extension succeeds without effect.
//
// Both write all their rows or none, connect when needed and leave the connection open. False when
// the level-1 folder is not registered, or the catalogue fails.

#include <string>

#include "database/database.h"

namespace vtdb {

// Levels 2 and 3. Nothing is written when the level-3 name is registered under any parent.
bool AddFolder(Database& database, const std::wstring& path);

// Levels 2 and 3 and the maker, for the maker-folder layout.
bool AddFolderForQELEvent(Database& database, const std::wstring& path);

}  // namespace vtdb
