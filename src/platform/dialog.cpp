#include "platform/dialog.h"

#include <algorithm>

#include "platform/module.h"

namespace vtdb {

std::optional<SIZE> MapDialogBaseUnits(HWND dialog) {
  RECT units{4, 8, 0, 0};
  if (!dialog || !MapDialogRect(dialog, &units)) return {};
  return SIZE{units.left, units.top};
}

Dialog::~Dialog() { Destroy(); }

int Dialog::DoModal(HWND owner) {
  return static_cast<int>(DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(template_id_),
                                          UsableOwner(owner), Procedure,
                                          reinterpret_cast<LPARAM>(this)));
}

bool Dialog::Create(HWND owner) {
  return CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(template_id_), owner, Procedure,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::Destroy() {
  if (!window_) return;
  SetWindowLongPtrW(window_, DWLP_USER, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

std::wstring Dialog::ItemText(int id) const {
  std::wstring text(GetWindowTextLengthW(Item(id)) + 1, L'\0');
  text.resize(GetDlgItemTextW(window_, id, text.data(), text.size()));
  return text;
}

void Dialog::SetItemText(int id, const std::wstring& text) {
  SetDlgItemTextW(window_, id, text.c_str());
}

void Dialog::SelectItemText(int id) {
  const HWND box = Item(id);
  if (!box) return;
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

void Dialog::SetChecked(int id, bool checked) {
  CheckDlgButton(window_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Dialog::EnableItems(std::initializer_list<int> ids, bool enable) {
  for (const int id : ids) EnableWindow(Item(id), enable);
}

void Dialog::ShowItems(std::initializer_list<int> ids, bool show) {
  for (const int id : ids) ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lparam);
    reinterpret_cast<Dialog*>(lparam)->window_ = window;
  }
  auto* const dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!dialog) return FALSE;
  try {
    return dialog->Dispatch(message, wparam, lparam);
  } catch (...) {
    EndDialog(window, IDCANCEL);
    return FALSE;
  }
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Center();
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        OnOK();
      } else if (LOWORD(wparam) == IDCANCEL) {
        OnCancel();
      } else if (HIWORD(wparam) == BN_CLICKED) {
        OnClick(LOWORD(wparam));
      }
      return TRUE;
    case WM_PAINT:
      Paint();
      return TRUE;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window_, DWLP_USER, 0);
      window_ = nullptr;
      return FALSE;
    default:
      return OnMessage(message, wparam, lparam);
  }
}

void Dialog::Center() {
  const HWND owner = GetWindow(window_, GW_OWNER);
  MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
  GetMonitorInfoW(MonitorFromWindow(owner ? owner : window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& screen = monitor.rcWork;
  RECT around = screen;
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);

  RECT own;
  GetWindowRect(window_, &own);
  const auto place = [](LONG low, LONG high, LONG size, LONG screen_low, LONG screen_high) {
    return std::max(screen_low, std::min((low + high - size) / 2, screen_high - size));
  };
  SetWindowPos(window_, nullptr,
               place(around.left, around.right, own.right - own.left, screen.left, screen.right),
               place(around.top, around.bottom, own.bottom - own.top, screen.top, screen.bottom), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::Paint() {
  PAINTSTRUCT paint;
  if (const HDC device = BeginPaint(window_, &paint)) OnPaint(device);
  EndPaint(window_, &paint);
}

}  // namespace vtdb
