#pragma once

#include <string_view>

#include "database/database.h"
#include "database/records.h"

namespace vtdb {

// What the folder below level 3 is, and how the log names one that is not registered.
struct FourthLevel {
  bool is_maker;
  int error_number;
  std::wstring_view error_suffix;
};

inline constexpr FourthLevel kMakerLevel{true, 8, L"5 (QELEvent)"};

// Gives the rows the ids that the folder names in `path` lead to. The first name that is not
// registered is logged as an error of `method`, and makes the result false.
bool PlaceInFolders(Database& database, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content);

// Logs that the file of that kind could not be read, as an error of `method`.
void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path);

}  // namespace vtdb
