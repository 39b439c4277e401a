#pragma once

// Working the system's folder browser.

#include <windows.h>
// The shell needs the Windows types first.
#include <shlobj.h>

#include <string>

#include "platform/handles.h"
#include "support/installation.h"
#include "support/user.h"

namespace vtdb::test {

inline constexpr int kBrowserInstruction = 0x3742;

// An empty folder that the browser can be sent to. Wine's browser finds a folder only while the
// time stamps along its path stand still. So this one lies right under the drive, apart from the
// installations, and has an access time in the future, which reading it leaves alone.
inline std::wstring BrowsableFolder(const std::wstring& name) {
  std::wstring folder = L"C:\\VTDB " + name;
  RemoveTree(folder);
  CreateFolders(folder);
  const KernelHandle handle(
      NullIfInvalid(CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
  constexpr DWORD kAboutAnHour = 8;  // in the upper half of a FILETIME
  FILETIME accessed;
  GetSystemTimeAsFileTime(&accessed);
  accessed.dwHighDateTime += kAboutAnHour;
  SetFileTime(handle.get(), nullptr, &accessed, nullptr);
  return folder;
}

inline void PickFolder(const Window& browser, const std::wstring& folder) {
  SendMessageW(browser.handle(), BFFM_SETSELECTIONW, TRUE,
               reinterpret_cast<LPARAM>(folder.c_str()));
  browser.Click(IDOK);
}

}  // namespace vtdb::test
