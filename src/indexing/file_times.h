#pragma once

#include <optional>
#include <string>

#include "platform/ole_date.h"

namespace vtdb {

// In UTC.
struct FileTimes {
  OleDate created;
  OleDate modified;
};

enum class Sharing { kExclusive, kShared };

// No value when the file cannot be opened in that way, or its path is too long.
std::optional<FileTimes> GetFileTimes(const std::wstring& path, Sharing sharing);

}  // namespace vtdb
