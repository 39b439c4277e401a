#pragma once

// A maker's folder, in the maker-folder layout. A folder is the maker's only when its name on disk
// equals the maker's JP name as NTFS compares names, as for every other level, or is NAIKI for
// ナイキ. A name that equals it only in another width or kana names another folder, which no file
// of the maker lies in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/connection.h"

namespace vtdb {

// The names on disk of the maker's folders.
std::vector<std::wstring> MakerFolderNames(const std::wstring& maker);

// What a maker folder's name on disk stands for.
struct MakerOfFolder {
  std::optional<int> maker_id;
  // Whether some maker has the name under the catalogue's fold, as the folder's or not.
  bool met_name = false;
};

// Needs an open connection and throws DbError.
MakerOfFolder FindMakerOfFolder(Connection& connection, std::wstring_view folder_name);

}  // namespace vtdb
