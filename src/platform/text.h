#pragma once

// Text helpers that need no Windows. A wide text is UTF-16, whatever the width of wchar_t.

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

inline constexpr std::wstring_view kWhiteSpace = L" \t\n\v\f\r\u3000";

// What is not valid in the source encoding becomes U+FFFD.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

// Takes one code point off the front of a text that is not empty. A lone surrogate is returned as
// it is.
inline char32_t TakeCodePoint(std::wstring_view& text) {
  char32_t code = static_cast<char32_t>(text.front());
  text.remove_prefix(1);
  if ((code & 0xFC00) == 0xD800 && !text.empty() && (text.front() & 0xFC00) == 0xDC00) {
    code = 0x10000 + ((code & 0x3FF) << 10) + (text.front() & 0x3FF);
    text.remove_prefix(1);
  }
  return code;
}

// Maps a..z only, so the result depends on no locale.
std::wstring ToUpper(std::wstring_view text);

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

std::wstring_view Trim(std::wstring_view text, std::wstring_view characters = kWhiteSpace);

// Empty pieces are kept; an empty text is one empty piece.
std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator);

// As the C library reads a number: white space, a sign, digits; 0 without digits. A number that
// does not fit becomes the nearest int.
int ParseLeadingInt(std::wstring_view text);

inline std::wstring_view OrEmpty(const wchar_t* text) { return text ? text : L""; }

// Copies into a caller's buffer of `length` characters, cut to fit and terminated. A null buffer or
// a length below 1 receives nothing.
void CopyToBuffer(std::wstring_view text, wchar_t* buffer, int length);

}  // namespace vtdb
