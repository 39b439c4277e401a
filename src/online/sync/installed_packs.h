#pragma once

#include <string>
#include <vector>

namespace vtdb {

// The add-on packs, each of which leaves a file in the installation's folder InstallParts.
std::vector<std::wstring> GetInstalledPackList(const std::wstring& product_key);

}  // namespace vtdb
