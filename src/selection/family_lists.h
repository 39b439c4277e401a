#pragma once

// What the sections of family.ini mean. Needs no Windows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

inline constexpr int kMostFamilyStyles = 3;

struct FamilySection {
  static constexpr int kEndOfRun = -1;

  int style_count = kEndOfRun;
  std::wstring styles;  // joined by ','
  std::wstring name;
};

// A section that the file lacks has the default values.
using FamilySectionReader = std::function<FamilySection(const std::wstring& section)>;

// The style names of the first family with exactly that name; none when there is no such family.
std::vector<std::wstring> FindFamilyStyles(const FamilySectionReader& read, std::wstring_view name);

}  // namespace vtdb
