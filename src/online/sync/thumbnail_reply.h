#pragma once

// The service answers a thumbnail request that it refuses with status 200 and a line of text.
// Needs no Windows.

#include <string_view>

namespace vtdb {

// What lies between the first "key:", in any letter case, and the next carriage return of a
// Shift-JIS text; empty when the key is not there. The result is a view into `data`.
std::string_view FindReplyValue(std::string_view data, std::string_view key);

bool IsThumbnailRefusal(std::string_view body);

}  // namespace vtdb
