#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/dialog.h"

namespace vtdb {

// The modeless window of an online update. It belongs to the thread that runs the update, and gets
// its messages only from PumpMessages(). While it is not open, showing progress does nothing.
class vxProgressDialog2 : private Dialog {
 public:
  vxProgressDialog2();
  ~vxProgressDialog2() override { Close(); }

  // Centres the window on `parent` and keeps that disabled until Close(). `parent` may be null.
  bool Open(HWND parent);
  void Close();

  void SetCaption(int string_id);
  void ShowText(const std::wstring& text);
  void ShowText(int string_id);

  // Empties the bar and lets the user cancel.
  void Start(int steps);
  void Advance(int steps);

  // Dispatches all of the thread's waiting messages, so the host may call back into the library.
  // True when the user has cancelled, or the window was closed under the update.
  bool PumpMessages();

 private:
  void OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { cancelled_ = true; }

  void SendToBar(UINT message, int wparam, int lparam = 0);

  HWND parent_ = nullptr;
  bool was_opened_ = false;
  bool cancelled_ = false;
  int steps_ = 100;
  // A WM_QUIT that was taken from the queue, to be put back for the host's own loop.
  std::optional<int> quit_code_;
};

}  // namespace vtdb
