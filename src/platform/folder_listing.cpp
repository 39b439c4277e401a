#include "platform/folder_listing.h"

#include <windows.h>

#include "platform/handles.h"
#include "platform/paths.h"

namespace vtdb {

std::vector<FolderEntry> ListFolder(std::wstring_view folder) {
  WIN32_FIND_DATAW found;
  const Owned<HANDLE, FindClose> search(
      NullIfInvalid(FindFirstFileExW(JoinPath({folder, L"*"}).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)));
  std::vector<FolderEntry> entries;
  for (bool more = search != nullptr; more; more = FindNextFileW(search.get(), &found)) {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const auto has = [&](DWORD attribute) { return (found.dwFileAttributes & attribute) != 0; };
    entries.push_back({.name = std::wstring(name),
                       .is_folder = has(FILE_ATTRIBUTE_DIRECTORY),
                       .is_hidden = has(FILE_ATTRIBUTE_HIDDEN),
                       .is_link = has(FILE_ATTRIBUTE_REPARSE_POINT)});
  }
  return entries;
}

}  // namespace vtdb
