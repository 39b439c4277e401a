#include "export/folder_browser.h"

#include <shlobj.h>

#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/module.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

constexpr size_t kMaxTitleLength = 1023;

// What can only be set once the browser's window exists. The title is always set, so that an empty
// one shows as empty and not as the system's own; an empty folder selects nothing.
struct Presets {
  std::wstring title;
  std::wstring folder;
};

int CALLBACK ApplyPresets(HWND browser, UINT event, LPARAM /*detail*/, LPARAM context) {
  if (event != BFFM_INITIALIZED) return 0;
  const Presets& presets = *reinterpret_cast<const Presets*>(context);
  SetWindowTextW(browser, presets.title.c_str());
  if (!presets.folder.empty()) {
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                 reinterpret_cast<LPARAM>(presets.folder.c_str()));
  }
  return 0;
}

}  // namespace

std::optional<std::wstring> SelectFolder(HWND owner, const FolderPrompt& prompt) {
  const std::wstring instruction(prompt.instruction);
  Presets presets{.title = std::wstring(prompt.title.substr(0, kMaxTitleLength)),
                  .folder = std::wstring(prompt.initial_folder)};
  if (presets.folder.size() > kMaxPathLength || !PathExists(presets.folder)) presets.folder.clear();

  // In a multithreaded apartment the browser opens in its old style only.
  const ComApartment com;
  const UINT style = com.single_threaded() ? BIF_NEWDIALOGSTYLE : 0;
  BROWSEINFOW browse{.hwndOwner = UsableOwner(owner),
                     .lpszTitle = instruction.c_str(),
                     .ulFlags = BIF_RETURNONLYFSDIRS | style,
                     .lpfn = ApplyPresets,
                     .lParam = reinterpret_cast<LPARAM>(&presets)};
  const Owned<PIDLIST_ABSOLUTE, CoTaskMemFree> choice(SHBrowseForFolderW(&browse));

  wchar_t path[MAX_PATH];
  if (!choice || !SHGetPathFromIDListW(choice.get(), path)) return {};
  return path;
}

}  // namespace vtdb
