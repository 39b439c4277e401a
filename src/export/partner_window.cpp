#include "export/partner_window.h"

#include <string>
#include <string_view>

#include "export/process_command_line.h"

namespace vtdb {
namespace {

constexpr UINT kExportRequest = 0x9300;
constexpr int kTitleCapacity = 256;

// 0 for a window that is gone.
DWORD ProcessOf(HWND window) {
  DWORD process_id = 0;
  return GetWindowThreadProcessId(window, &process_id) ? process_id : 0;
}

// Sends the window no message, so a thread that hangs cannot hold the search up.
std::wstring TitleOf(HWND window) {
  std::wstring title(kTitleCapacity, L'\0');
  title.resize(InternalGetWindowText(window, title.data(), kTitleCapacity));
  return title;
}

std::wstring PropertySuffix(HWND window) {
  const std::wstring command_line = ReadProcessCommandLine(ProcessOf(window)).value_or(L"");
  const size_t colon = command_line.find(L':', command_line.find(L"/COOP"));
  return colon == command_line.npos ? L"" : command_line.substr(colon + 1);
}

// The title comes first, so that only likely processes have their memory read.
bool IsPartner(HWND window, const CProductSettingEx& settings) {
  return TitleOf(window).find(settings.name) != std::wstring::npos &&
         GetPropW(window, (settings.vxcw_roomplot + PropertySuffix(window)).c_str());
}

struct Search {
  const CProductSettingEx& settings;
  HWND found = nullptr;
};

BOOL CALLBACK FindHostWindowProc(HWND window, LPARAM context) {
  Search& search = *reinterpret_cast<Search*>(context);
  try {
    if (IsPartner(window, search.settings)) search.found = window;
  } catch (const std::bad_alloc&) {
    return FALSE;  // an exception must not cross the system's frames
  }
  return !search.found;
}

}  // namespace

PartnerWindow::PartnerWindow(HWND window) : window_(window), process_id_(ProcessOf(window)) {}

std::optional<PartnerWindow> PartnerWindow::Find(const CProductSettingEx& settings) {
  if (settings.vxcw_roomplot.empty()) return {};
  Search search{settings};
  EnumWindows(FindHostWindowProc, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return {};
  return PartnerWindow(search.found);
}

bool PartnerWindow::Exists() const { return process_id_ != 0 && ProcessOf(window_) == process_id_; }

bool PartnerWindow::RequestExport(HWND wait_dialog, HWND owner) const {
  return Exists() && PostMessageW(window_, kExportRequest, reinterpret_cast<WPARAM>(wait_dialog),
                                  reinterpret_cast<LPARAM>(owner));
}

}  // namespace vtdb
