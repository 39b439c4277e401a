/*
 * Plays the user on a second thread, while the test's thread sits in a modal dialog. That thread
 * polls for visible dialogs of the test's thread, marks each one as it is taken, and works its
 * controls through window messages. Once the script has ended, Run keeps watching for dialogs
 * until the destructor sets test_is_over_, so that a surplus dialog fails the test and is closed.
 */
#include "support/user.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/text.h"
#include "support/screenshot.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

constexpr wchar_t kHandedOut[] = L"vtdb.test.handed_out";

std::wstring TextOf(HWND window) {
  // The extra character is for the terminator, which the result of WM_GETTEXT does not count:
  // "Yes" needs a buffer of 4 and is cut back to 3.
  std::wstring text(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
  text.resize(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  return text;
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t actual[32] = L"";
  GetClassNameW(window, actual, std::size(actual));
  return lstrcmpiW(actual, name) == 0;
}

// Front to back. The compaction's dialog has no area, so nobody sees it.
std::vector<HWND> VisibleDialogs(DWORD thread) {
  std::vector<HWND> dialogs;
  const WNDENUMPROC collect = [](HWND window, LPARAM list) WINAPI -> BOOL {
    RECT area;
    if (IsWindowVisible(window) && HasClass(window, L"#32770") && GetClientRect(window, &area) &&
        area.right > 1) {
      reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
  };
  EnumThreadWindows(thread, collect, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

// A box with only Yes and No has no cancel button and ignores WM_CLOSE, so it is answered with No.
// Posting keeps this thread from waiting for the dialog.
void Dismiss(HWND dialog) {
  // A message box ignores the ids of buttons that it does not have.
  const int id = GetDlgItem(dialog, IDNO) ? IDNO : IDCANCEL;
  PostMessageW(dialog, WM_COMMAND, id, 0);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

std::wstring Window::Title() const { return TextOf(handle_); }

std::wstring Window::Text(int id) const { return TextOf(Item(id)); }

std::wstring Window::Message() const {
  for (HWND label = nullptr; (label = FindWindowExW(handle_, label, L"Static", nullptr));) {
    // In a message box with an icon, the icon is a static control too.
    if ((GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TextOf(label);
  }
  return {};
}

bool Window::IsChecked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) != 0; }

bool Window::IsEnabled(int id) const { return IsWindowEnabled(Item(id)); }

bool Window::IsVisible(int id) const { return IsWindowVisible(Item(id)); }

void Window::Type(int id, const std::wstring& text) const {
  SendMessageW(UsableItem(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Real mouse messages would go astray when another test program takes the focus.
void Window::Click(int id) const {
  const HWND item = UsableItem(id);
  const LONG type = HasClass(item, L"Button") ? GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK : -1;
  // WM_COMMAND only tells the dialog of a click. The button would change its own state on a real
  // one, so that is done here first.
  if (type == BS_AUTOCHECKBOX) SendMessageW(item, BM_SETCHECK, !IsChecked(id), 0);
  if (type == BS_AUTORADIOBUTTON) {
    HWND other = item;
    // The search wraps around within the group, and so ends when it is back at the item.
    while ((other = GetNextDlgGroupItem(handle_, other, FALSE)) && other != item) {
      if (SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
        SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
  }
  // Returns at once even if the click opens another modal dialog. Being sent and not posted, it is
  // still handled before the WM_NULL with which Item begins.
  SendNotifyMessageW(handle_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(item));
}

void Window::Screenshot(const std::wstring& name) const { SaveScreenshot(handle_, name); }

HWND Window::Item(int id) const {
  SendMessageW(handle_, WM_NULL, 0, 0);  // lets an earlier click take effect
  const HWND item = GetDlgItem(handle_, id);
  if (!item) throw std::runtime_error("there is no control " + std::to_string(id));
  return item;
}

HWND Window::UsableItem(int id) const {
  const HWND item = Item(id);
  if (!IsWindowEnabled(item) || !IsWindowVisible(item)) {
    throw std::runtime_error("control " + std::to_string(id) + " is hidden or disabled");
  }
  return item;
}

User::User(std::function<void(User&)> script) {
  thread_.emplace([this, script = std::move(script)] { Run(script); });
}

User::~User() {
  test_is_over_ = true;
  // The script may be in the middle of sending this thread a message.
  while (!thread_->Wait(1)) {
    // Peeking lets the system deliver messages sent from other threads. Without it, the script
    // would wait in SendMessageW for this thread, and this thread for the script. Posted messages
    // stay in the queue.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
}

Window User::NextDialog() {
  HWND dialog = nullptr;
  // The end of the test also ends the wait, but with no dialog, hence the second check.
  if (!WaitUntil([&] { return (dialog = TakeNewDialog()) || test_is_over_; }) || !dialog) {
    throw std::runtime_error("an expected dialog did not open");
  }
  SendMessageW(dialog, WM_NULL, 0, 0);  // returns once the dialog takes input
  return Window(dialog);
}

void User::CancelEveryDialog() {
  for (; !test_is_over_; Sleep(5)) {
    if (const HWND dialog = TakeNewDialog()) Dismiss(dialog);
  }
}

void User::Run(const std::function<void(User&)>& script) {
  // So that the texts that the script expects come in the language of the dialogs it reads.
  SetThreadLocale(test_locale_);
  bool gave_up = false;
  try {
    script(*this);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "The user gave up: " << error.what();
    gave_up = true;
  }
  for (; !test_is_over_; Sleep(5)) {
    if (const HWND dialog = TakeNewDialog()) {
      ADD_FAILURE() << "Unexpected dialog: " << ToUtf8(Window(dialog).Title()) << ": "
                    << ToUtf8(Window(dialog).Message());
      gave_up = true;
    }
    // A dialog that the script has taken may stay open while all is well. After a failure every
    // visible one is dismissed, again and again, so that the library's call returns and the test
    // can end.
    if (!gave_up && !testing::Test::HasFatalFailure()) continue;
    for (const HWND dialog : VisibleDialogs(test_thread_)) Dismiss(dialog);
  }
}

HWND User::TakeNewDialog() const {
  for (const HWND dialog : VisibleDialogs(test_thread_)) {
    // The mark sits on the window itself, so a later dialog that happens to get the same handle
    // still counts as new.
    if (!GetPropW(dialog, kHandedOut) && SetPropW(dialog, kHandedOut, dialog)) return dialog;
  }
  return nullptr;
}

}  // namespace vtdb::test
