#pragma once

#include <string>

namespace vtdb {

enum class RestoreResult { kRestored = 0, kNoTemplate = 1, kNoProductKey = 2, kCopyFailed = 3 };

// Puts the installation's template where the catalogue is missing, all of it or nothing. Once it is
// in place, the next online update starts from the beginning. A file that exists is never replaced.
RestoreResult RestoreDatabase(const std::wstring& path, const std::wstring& product_key);

}  // namespace vtdb
