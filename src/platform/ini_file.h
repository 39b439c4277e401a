#pragma once

#include <windows.h>

#include <string>

namespace vtdb {

// A private-profile file. A missing file, section or key gives the fallback.
class IniFile {
 public:
  explicit IniFile(std::wstring path) : path_(std::move(path)) {}

  // Cut to `capacity` - 1 characters.
  std::wstring ReadText(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"",
                        size_t capacity = MAX_PATH) const {
    std::wstring text(capacity, L'\0');
    text.resize(
        GetPrivateProfileStringW(section, key, fallback, text.data(), capacity, path_.c_str()));
    return text;
  }

  int ReadInt(const wchar_t* section, const wchar_t* key, int fallback) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path_.c_str()));
  }

 private:
  std::wstring path_;
};

}  // namespace vtdb
