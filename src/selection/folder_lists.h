#pragma once

// The lists through which the host walks the folder tree of one kind.

#include <array>
#include <string>
#include <vector>

#include "database/database.h"

namespace vtdb {

// The folders of this level-1 folder are offered together with those of any other.
inline constexpr int kCommonFolder1Id = 2;

struct FolderIndexEntry {
  int id = -1;         // -1 when the folder was found only under the common folder
  int id_under2 = -1;  // its id when it was found there
  std::wstring name;
  std::wstring disk_name;  // at level 1 the PATH
  int parent_id = -1;
  bool is_under2 = false;  // levels 3 and 4: it lies under the common folder
  bool hidden = false;     // level 1: the host has excluded it
};

// A level-2 folder with one of its level-3 folders, or with id 0 and no names when it has none.
struct FolderIndexEntry23 {
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  std::wstring name2;
  std::wstring disk_name2;
  std::wstring name3;
  std::wstring disk_name3;
};

// The same, one level deeper.
struct FolderIndexEntry234 : FolderIndexEntry23 {
  int folder4_id = 0;
  std::wstring name4;
  std::wstring disk_name4;
};

// Materials have no level 4 and no tree list; theirs stay empty.
struct FolderLists {
  std::array<std::vector<FolderIndexEntry>, 4> level_lists;
  std::vector<FolderIndexEntry23> pair_list;
  std::vector<FolderIndexEntry234> tree_list;
};

// The level-1 folders of a kind, read over the open connection. A failure is logged.
std::vector<FolderIndexEntry> GetFolderIndex1(Database& database, const HostContext& host,
                                              int kind);

}  // namespace vtdb
