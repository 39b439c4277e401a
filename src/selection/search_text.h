#pragma once

#include <string>
#include <string_view>

namespace vtdb {

// A text in the form in which it is searched for: katakana and upper case, and in the Japanese
// interface also full width. Full-width blanks are dropped at its ends and become plain ones
// inside.
std::wstring NormalizeSearchText(std::wstring_view text, bool japanese_names);

}  // namespace vtdb
