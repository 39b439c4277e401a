#include "online/sync/progress_window.h"

#include <commctrl.h>

#include <utility>

#include "product/string_table.h"
#include "sync_ids.h"

namespace vtdb {
namespace {

// Something to look at until the amount of work is known.
constexpr int kFirstPosition = 10;

}  // namespace

vxProgressDialog2::vxProgressDialog2() : Dialog(IDD_UPDATE_PROGRESS) {}

bool vxProgressDialog2::Open(HWND parent) {
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (!Create(UsableOwner(parent))) return false;
  was_opened_ = true;

  parent_ = parent;
  if (parent_) EnableWindow(parent_, FALSE);
  // The dialog base has centred the window. That stands only over an owner: a window without one
  // goes back to its template's place, the corner of the screen.
  const UINT keep_place = GetWindow(window(), GW_OWNER) ? SWP_NOMOVE : 0;
  SetWindowPos(window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | keep_place);
  if (window()) RedrawWindow(window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return true;
}

// The dialog opens centred on its parent.
void vxProgressDialog2::OnInitDialog() {
  SendToBar(PBM_SETRANGE32, 0, steps_);
  SendToBar(PBM_SETPOS, kFirstPosition);
  SetItemText(IDC_UPDATE_TITLE, LoadText(IDS_UPDATING_DATABASE));
}

void vxProgressDialog2::Close() {
  // First, or Windows would find no window of the host's to activate.
  if (const HWND parent = std::exchange(parent_, nullptr)) EnableWindow(parent, TRUE);
  SendToBar(PBM_SETPOS, steps_);
  Destroy();
  if (const auto code = std::exchange(quit_code_, {})) PostQuitMessage(*code);
}

void vxProgressDialog2::SetCaption(int string_id) {
  if (window()) SetWindowTextW(window(), LoadText(string_id).c_str());
}

void vxProgressDialog2::ShowText(const std::wstring& text) {
  if (!window()) return;
  SetItemText(IDC_UPDATE_PHASE, text);
  // A request may follow, and no message is dispatched until it is answered.
  UpdateWindow(Item(IDC_UPDATE_PHASE));
}

void vxProgressDialog2::ShowText(int string_id) { ShowText(LoadText(string_id)); }

void vxProgressDialog2::Start(int steps) {
  if (!window()) return;
  steps_ = steps;
  SendToBar(PBM_SETRANGE32, 0, steps_);
  SendToBar(PBM_SETPOS, 0);
  EnableItems({IDCANCEL}, true);
}

void vxProgressDialog2::Advance(int steps) { SendToBar(PBM_DELTAPOS, steps); }

bool vxProgressDialog2::PumpMessages() {
  for (MSG message; window() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    if (message.message == WM_QUIT) {
      quit_code_ = static_cast<int>(message.wParam);
    } else if (!IsDialogMessageW(window(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return cancelled_ || (was_opened_ && !window());
}

void vxProgressDialog2::SendToBar(UINT message, int wparam, int lparam) {
  if (window()) SendMessageW(Item(IDC_UPDATE_BAR), message, wparam, lparam);
}

}  // namespace vtdb
