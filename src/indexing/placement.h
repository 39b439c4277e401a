#pragma once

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

// Gives the rows the ids that the folder names in `path` lead to. The first name that is not
// registered is logged as an error of `method`, and makes the result false. So is a folder whose
// name is registered only for another place on disk (another data folder, or the name in another
// width): a row there would stand for another file. A maker's folder goes by the maker's name.
// Throws DbError.
bool PlaceInFolders(const IndexContext& context, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content);

// Whether `path` lies in these folders of levels 1 to 3, as the file system compares names. A
// level-3 id of 0 stands for none. Throws DbError.
bool LiesInFolders(const IndexContext& context, std::wstring_view path,
                   const FolderChainKey& chain);

// Logs that the file of that kind could not be read, as an error of `method`.
void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path);

}  // namespace vtdb
