#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace vtdb {

// Null in place of a window that is gone, over which Windows would show no dialog or message box.
inline HWND UsableOwner(HWND owner) { return IsWindow(owner) ? owner : nullptr; }

// The size in pixels of 4 x 8 dialog units; empty when `dialog` is no dialog.
std::optional<SIZE> MapDialogBaseUnits(HWND dialog);

// A dialog made from one of the module's templates, in the calling thread's resource language.
// It opens centred on its owner, or on the screen when it has no visible owner. An exception that
// leaves a handler cancels the dialog and goes no further.
class Dialog {
 public:
  explicit Dialog(int template_id) : template_id_(template_id) {}
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // The value given to End(), or -1 when the dialog cannot be created.
  int DoModal(HWND owner);

  // Opens the dialog modeless; it stays until Destroy() or the end of this object.
  bool Create(HWND owner);
  void Destroy();

  // Null while the dialog is not open.
  HWND window() const { return window_; }

 protected:
  virtual void OnInitDialog() {}
  virtual void OnOK() { End(IDOK); }
  virtual void OnCancel() { End(IDCANCEL); }
  // A button other than OK and Cancel, or a label with SS_NOTIFY, was clicked.
  virtual void OnClick(int /*id*/) {}
  // Draws over the dialog's background.
  virtual void OnPaint(HDC /*device*/) {}
  // Any other message. The result is that of a dialog procedure: FALSE for "not handled".
  virtual INT_PTR OnMessage(UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/) {
    return FALSE;
  }

  void End(int result) { EndDialog(window_, result); }

  HWND Item(int id) const { return GetDlgItem(window_, id); }
  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  // Gives an edit box the focus, with all of its text selected for typing over.
  void SelectItemText(int id);
  bool IsChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
  void SetChecked(int id, bool checked);
  void EnableItems(std::initializer_list<int> ids, bool enable);
  void ShowItems(std::initializer_list<int> ids, bool show);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Dispatch(UINT message, WPARAM wparam, LPARAM lparam);
  void Center();
  void Paint();

  const int template_id_;
  HWND window_ = nullptr;
};

}  // namespace vtdb
