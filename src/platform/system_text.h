#pragma once

// Text conversions and comparisons that Windows does for us.

#include <windows.h>

#include <string>
#include <string_view>

namespace vtdb {

inline constexpr UINT kCodePageJapanese = 932;

std::wstring FromCodePage(std::string_view text, UINT code_page);
std::string ToCodePage(std::wstring_view text, UINT code_page);

inline std::wstring FromJapanese(std::string_view text) {
  return FromCodePage(text, kCodePageJapanese);
}

// `text` mapped by LCMAP_ flags in the neutral locale; empty when the mapping fails.
std::wstring MapString(std::wstring_view text, DWORD flags);

// Full-width letters, digits, signs and katakana in their half-width forms.
inline std::wstring ToHalfWidth(std::wstring_view text) { return MapString(text, LCMAP_HALFWIDTH); }

// Equal as the file system compares names.
bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);

}  // namespace vtdb
