#include "online/sync/installed_packs.h"

#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "product/registry.h"

namespace vtdb {

std::vector<std::wstring> GetInstalledPackList(const std::wstring& product_key) {
  const std::wstring folder =
      ReadRegKeyString(HKEY_LOCAL_MACHINE, product_key, kDirectoriesKey, L"InstallDir")
          .value_or(L"") +
      L"\\InstallParts\\";
  if (folder.size() >= kMaxPathLength) return {};

  std::vector<std::wstring> packs;
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (!entry.is_folder && !entry.is_hidden && entry.name[0] != L'.') packs.push_back(entry.name);
  }
  return packs;
}

}  // namespace vtdb
