#include "platform/system_text.h"

namespace vtdb {

std::wstring FromCodePage(std::string_view text, UINT code_page) {
  std::wstring result(text.size(), L'\0');
  result.resize(
      MultiByteToWideChar(code_page, 0, text.data(), text.size(), result.data(), result.size()));
  return result;
}

std::string ToCodePage(std::wstring_view text, UINT code_page) {
  constexpr size_t kMostBytesPerCharacter = 4;
  std::string result(text.size() * kMostBytesPerCharacter, '\0');
  result.resize(WideCharToMultiByte(code_page, 0, text.data(), text.size(), result.data(),
                                    result.size(), nullptr, nullptr));
  return result;
}

std::wstring MapString(std::wstring_view text, DWORD flags) {
  if (text.empty()) return {};
  // A voiced katakana becomes two half-width characters.
  std::wstring result(text.size() * 2, L'\0');
  result.resize(
      LCMapStringW(LOCALE_NEUTRAL, flags, text.data(), text.size(), result.data(), result.size()));
  return result;
}

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  return a.empty() ||
         CompareStringOrdinal(a.data(), a.size(), b.data(), b.size(), TRUE) == CSTR_EQUAL;
}

}  // namespace vtdb
