#pragma once

#include <windows.h>

namespace vtdb {

inline constexpr LANGID kEnglish = 1033;
inline constexpr LANGID kJapanese = 1041;

inline bool IsInterfaceLanguage(int language) {
  return language == kEnglish || language == kJapanese;
}

}  // namespace vtdb
