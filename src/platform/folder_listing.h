#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

struct FolderEntry {
  std::wstring name;
  bool is_folder = false;
  bool is_hidden = false;
  bool is_link = false;
};

// What a folder holds, in the file system's order and without "." and "..". Empty when it cannot be
// read.
std::vector<FolderEntry> ListFolder(std::wstring_view folder);

}  // namespace vtdb
