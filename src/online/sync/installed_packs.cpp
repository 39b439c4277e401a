#include "online/sync/installed_packs.h"

#include "platform/paths.h"
#include "product/registry.h"

namespace vtdb {

std::vector<std::wstring> GetInstalledPackList(const std::wstring& product_key) {
  const std::wstring pattern =
      ReadRegKeyString(HKEY_LOCAL_MACHINE, product_key, kDirectoriesKey, L"InstallDir")
          .value_or(L"") +
      L"\\InstallParts\\*";
  if (pattern.size() > kMaxPathLength) return {};

  std::vector<std::wstring> packs;
  WIN32_FIND_DATAW entry;
  const Owned<HANDLE, FindClose> search(
      NullIfInvalid(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)));
  for (bool more = search != nullptr; more; more = FindNextFileW(search.get(), &entry)) {
    const bool plain =
        !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    if (plain && entry.cFileName[0] != L'.') packs.emplace_back(entry.cFileName);
  }
  return packs;
}

}  // namespace vtdb
