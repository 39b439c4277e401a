#pragma once

#include <string>
#include <string_view>

#include "database/database.h"
#include "database/records.h"
#include "indexing/index_context.h"

namespace vtdb {

// What the folder below level 3 is, and how the log names one that is not registered.
struct FourthLevel {
  bool is_maker;
  int error_number;
  std::wstring_view error_suffix;
};

inline constexpr FourthLevel kMakerLevel{true, 8, L"5 (QELEvent)"};

// Where the folders of a path lead. A level that the path lacks has the id 0.
struct FilePlace {
  FolderChainKey chain;  // levels 1 to 3
  int folder4_id = 0;    // plain layout
  std::wstring level4;   // its stored name
  int maker_id = 0;      // maker-folder layout
  // The level-4 name is registered, though not as the folder on the path: in another width or
  // kana, say. Only while it is not placed.
  bool level4_spelled_otherwise = false;
  // Where a file of the path's name lies in these folders: the path itself, unless the path goes
  // on below them through folders that the split does not read. Empty while a level is not placed.
  std::wstring own_path;
};

// The first level whose folder the path does not lead to, or 0 when it leads to all of them.
// `place` holds the levels above it. A folder is one that lies on the path, as the file system
// compares names (folder_trail.h), and so is a maker's (maker_folder.h). Throws DbError.
int Place(const IndexContext& context, std::wstring_view path, int kind, bool maker_layout,
          FilePlace& place);

// Gives the rows the ids that the folders of `path` lead to. The first folder that is not
// registered there is logged as an error of `method`, and makes the result false. `place` tells
// where they lead. Throws DbError.
bool PlaceInFolders(const IndexContext& context, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content, FilePlace& place);

// Logs that the file of that kind could not be read, as an error of `method`.
void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path);

}  // namespace vtdb
