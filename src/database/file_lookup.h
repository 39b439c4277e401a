#pragma once

// Whether the catalogue holds a row for the file at a path. The caller has opened the connection.

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"

namespace vtdb {

struct FileLookup {
  // Where the path belongs: -1 for a folder that is not registered, 0 for a level that it lacks.
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;

  bool found = false;
  int file_id = 0;
  std::wstring cloud_id;
  int order_num = 1;

  // Plain layout only.
  int folder4_id = 0;
  bool has_main_table2_row = false;

  // Maker-folder layout only; 0 for no maker folder or one that is not registered.
  int maker_id = 0;
};

// No value when the query fails, which is logged. A `folder4_id` above 0 is the level-4 folder to
// look for in MainTable2; 0 takes the file's own from there; a negative one is left as it is.
std::optional<FileLookup> IsRecordExist(Database& database, std::wstring_view path, int kind,
                                        int folder4_id);

// The last step of IsRecordExist, for a file that was found in another way.
void FindLevel4Link(Database& database, int folder4_id, FileLookup& file);

// IsRecordExist for the maker-folder layout.
std::optional<FileLookup> IsRecordExistForQELEvent(Database& database, std::wstring_view path,
                                                   int kind);

}  // namespace vtdb
