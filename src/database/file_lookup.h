#pragma once

// What the re-indexing knows of the file at a path. Which row is a file's is decided in
// indexing/row_finder.h; this holds the answer. The caller has opened the connection.

#include "database/database.h"

namespace vtdb {

struct FileLookup {
  // Where the path belongs; 0 for a level that it lacks.
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;

  bool found = false;
  int file_id = 0;

  // Plain layout only.
  int folder4_id = 0;
  bool has_main_table2_row = false;

  // Maker-folder layout only; 0 for no maker folder or one that is not registered.
  int maker_id = 0;
};

// Finds the file's level-4 link in MainTable2. A `folder4_id` above 0 is the level-4 folder to look
// for; 0 takes the file's own; a negative one is left as it is. A failure is logged and leaves
// `has_main_table2_row` false.
void FindLevel4Link(Database& database, int folder4_id, FileLookup& file);

}  // namespace vtdb
