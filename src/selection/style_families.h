#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

// The style families of family.ini, which is read anew for each question.
class vxFamilyWiz {
 public:
  explicit vxFamilyWiz(std::wstring base_folder) : base_folder_(std::move(base_folder)) {}

  // The style names of the first family with exactly that name; none when there is no such family.
  std::vector<std::wstring> FindFamily(std::wstring_view name) const;

 private:
  std::wstring GetFamilyIniPath() const;

  const std::wstring base_folder_;
};

}  // namespace vtdb
