#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vtdb {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

char32_t TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const int trail_count = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t code = lead & (0x3F >> trail_count);
  for (int i = 0; i < trail_count; ++i) {
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool valid = code >= kSmallest[trail_count] && code <= 0x10FFFF && !IsSurrogate(code);
  return valid ? code : kReplacement;
}

}  // namespace

std::wstring FromUtf8(std::string_view text) {
  std::wstring result;
  result.reserve(text.size());
  while (!text.empty()) {
    const char32_t code = TakeUtf8(text);
    if (code < 0x10000) {
      result += static_cast<wchar_t>(code);
    } else {
      result += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      result += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    }
  }
  return result;
}

std::string ToUtf8(std::wstring_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    char32_t code = TakeCodePoint(text);
    if (IsSurrogate(code)) code = kReplacement;
    const int trail_count = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    result += static_cast<char>(kLead[trail_count] | code >> (6 * trail_count));
    for (int i = trail_count; i-- > 0;)
      result += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
  }
  return result;
}

std::wstring ToUpper(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) {
    if (c >= L'a' && c <= L'z') c -= L'a' - L'A';
  }
  return result;
}

std::wstring ReplaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to) {
  std::wstring result;
  while (!from.empty()) {
    const size_t found = text.find(from);
    if (found == text.npos) break;
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

std::wstring_view Trim(std::wstring_view text, std::wstring_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> pieces;
  for (;;) {
    const size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    if (end == text.npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

int ParseLeadingInt(std::wstring_view text) {
  text = Trim(text);
  const bool negative = text.starts_with(L'-');
  if (negative || text.starts_with(L'+')) text.remove_prefix(1);

  const std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
  std::int64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = std::min(value * 10 + (c - L'0'), limit);
  }
  return static_cast<int>(negative ? -value : value);
}

void CopyToBuffer(std::wstring_view text, wchar_t* buffer, int length) {
  if (!buffer || length < 1) return;
  const size_t count = std::min(text.size(), static_cast<size_t>(length) - 1);
  // A host may pass one buffer as both the input and the output of a call.
  std::wstring_view::traits_type::move(buffer, text.data(), count);
  buffer[count] = L'\0';
}

}  // namespace vtdb
