/*
 * Finds the styles of a family in an ini file that is chosen anew for each call: FindFamily()
 * takes the path from GetFamilyIniPath() and hands FindFamilyStyles() a reader of sections.
 */
#include "selection/style_families.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "product/language.h"
#include "selection/family_lists.h"

namespace vtdb {
namespace {

constexpr wchar_t kFileName[] = L"family.ini";

}  // namespace

std::wstring vxFamilyWiz::GetFamilyIniPath() const {
  // The first file that exists wins, so the order is the preference. The fallback below is
  // returned without a test that it exists.
  for (const LANGID language :
       {GetThreadUILanguage(), GetUserDefaultUILanguage(), kEnglish, kJapanese}) {
    std::wstring path = Format(L"%s\\%d\\%s", base_folder_, language, kFileName);
    if (PathExists(path)) return path;
  }
  return Format(L"%s\\%s", base_folder_, kFileName);
}

std::vector<std::wstring> vxFamilyWiz::FindFamily(std::wstring_view name) const {
  const IniFile ini(GetFamilyIniPath());
  const auto read = [&](const std::wstring& section) {
    // A section without StyleNum gives kEndOfRun.
    return FamilySection{ini.ReadInt(section.c_str(), L"StyleNum", FamilySection::kEndOfRun),
                         ini.ReadText(section.c_str(), L"Style"),
                         ini.ReadText(section.c_str(), L"Name")};
  };
  return FindFamilyStyles(read, name);
}

}  // namespace vtdb
