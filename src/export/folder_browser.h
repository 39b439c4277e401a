#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace vtdb {

struct FolderPrompt {
  std::wstring_view instruction;
  std::wstring_view title;           // shown as it is, also when empty
  std::wstring_view initial_folder;  // ignored unless it exists
};

// Shows the system's folder browser. Nothing when it is cancelled, or when the choice has no path
// of at most kMaxPathLength characters.
std::optional<std::wstring> SelectFolder(HWND owner, const FolderPrompt& prompt);

}  // namespace vtdb
