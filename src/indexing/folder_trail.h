#pragma once

#include <optional>
#include <string_view>

#include "database/records.h"
#include "indexing/index_context.h"

namespace vtdb {

// Follows a canonical path from the data folder down through registered folders, one level at a
// time. A name from the path finds its rows through the catalogue's fold, as the lookups by name
// do; of those, the folder is the one whose name on disk is next on the path as the file system
// compares names, and the one under the path's own parent folders where there are several. One
// elsewhere is taken only where no folder of the name lies under the parent at all. Once a level
// is not on the path, none below it is.
class FolderTrail {
 public:
  FolderTrail(const IndexContext& context, std::wstring_view path, int kind);

  // The id of the folder of that level (1 to 4) that `name` stands for here. `parent` holds the ids
  // of the levels above. Throws DbError.
  std::optional<int> Enter(int level, std::wstring_view name, const FolderChainKey& parent);
  // Whether the last Enter found the name registered at all, on the path or not.
  bool met_name() const { return met_name_; }
  // What follows the folders entered, from the name after them on; no value once a level was not
  // on the path.
  std::optional<std::wstring_view> rest() const { return rest_; }

 private:
  // The name on disk of a row of that level.
  std::wstring DiskName(int level, int id, std::wstring_view stored) const;
  bool IsNext(std::wstring_view disk_name) const;

  const IndexContext& context_;
  const int kind_;
  std::optional<std::wstring_view> rest_;  // after the folders entered so far and a backslash
  bool met_name_ = false;
};

}  // namespace vtdb
