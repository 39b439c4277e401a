#include "selection/style_families.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "product/language.h"

namespace vtdb {
namespace {

constexpr wchar_t kFileName[] = L"family.ini";
constexpr int kEndOfRun = -1;

std::wstring NumberedSection(int index) { return Format(L"Family.%d", index); }

std::wstring LetteredSection(int index) {
  return std::wstring(L"Family.") + static_cast<wchar_t>(L'a' + index);
}

}  // namespace

std::wstring vxFamilyWiz::GetFamilyIniPath() const {
  for (const LANGID language :
       {GetThreadUILanguage(), GetUserDefaultUILanguage(), kEnglish, kJapanese}) {
    std::wstring path = Format(L"%s\\%d\\%s", base_folder_, language, kFileName);
    if (PathExists(path)) return path;
  }
  return Format(L"%s\\%s", base_folder_, kFileName);
}

std::vector<std::wstring> vxFamilyWiz::FindFamily(std::wstring_view name) const {
  const IniFile ini(GetFamilyIniPath());
  for (const auto section_name : {NumberedSection, LetteredSection}) {
    // A section without a list of styles goes on with those of the section before it.
    std::array<std::wstring, kMostStyles> styles;
    for (int index = 0;; ++index) {
      const std::wstring section = section_name(index);
      const int stated_count = ini.ReadInt(section.c_str(), L"StyleNum", kEndOfRun);
      if (stated_count == kEndOfRun) break;
      const int count = std::clamp(stated_count, 0, kMostStyles);

      if (const std::wstring list = ini.ReadText(section.c_str(), L"Style"); !list.empty()) {
        const std::vector<std::wstring_view> items = Split(list, L',');
        for (int i = 0; i < count; ++i) styles[i] = items[i % items.size()];
      }
      if (ini.ReadText(section.c_str(), L"Name") == name) {
        return {styles.begin(), styles.begin() + count};
      }
    }
  }
  return {};
}

}  // namespace vtdb
