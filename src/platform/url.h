#pragma once

#include <string>
#include <string_view>

namespace vtdb {

// A value made safe for a form, a query or one segment of a path: every byte but the letters, the
// digits and "-._~" becomes %XX. A wide text is taken as UTF-8.
std::string PercentEncode(std::string_view value);
std::wstring PercentEncode(std::wstring_view value);

}  // namespace vtdb
