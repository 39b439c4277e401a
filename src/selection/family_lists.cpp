#include "selection/family_lists.h"

#include <algorithm>
#include <array>

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

std::wstring NumberedSection(int index) { return Format(L"Family.%d", index); }

std::wstring LetteredSection(int index) {
  return std::wstring(L"Family.") + static_cast<wchar_t>(L'a' + index);
}

}  // namespace

std::vector<std::wstring> FindFamilyStyles(const FamilySectionReader& read,
                                           std::wstring_view name) {
  for (const auto section_name : {NumberedSection, LetteredSection}) {
    // A section without a list of styles goes on with those of the section before it.
    std::array<std::wstring, kMostFamilyStyles> styles;
    for (int index = 0;; ++index) {
      const FamilySection section = read(section_name(index));
      if (section.style_count == FamilySection::kEndOfRun) break;
      const int count = std::clamp(section.style_count, 0, kMostFamilyStyles);

      if (!section.styles.empty()) {
        const std::vector<std::wstring_view> items = Split(section.styles, L',');
        for (int i = 0; i < count; ++i) styles[i] = items[i % items.size()];
      }
      if (section.name == name) return {styles.begin(), styles.begin() + count};
    }
  }
  return {};
}

}  // namespace vtdb
