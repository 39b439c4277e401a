#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/thread.h"

namespace vtdb::test {

// An open dialog or message box, worked by control id as a person would work it: a control that is
// hidden or disabled cannot be typed into or clicked.
class Window {
 public:
  explicit Window(HWND handle) : handle_(handle) {}

  HWND handle() const { return handle_; }
  std::wstring Title() const;
  std::wstring Text(int id) const;
  // The text of a message box.
  std::wstring Message() const;
  bool IsChecked(int id) const;
  bool IsEnabled(int id) const;
  bool IsVisible(int id) const;

  void Type(int id, const std::wstring& text) const;
  // Does not wait for what a button sets off, but whatever is asked of the window next does.
  void Click(int id) const;

  // Saves NAME.png into build/screenshots, if the environment variable VTDB_SCREENSHOTS is set.
  void Screenshot(const std::wstring& name) const;

 private:
  HWND Item(int id) const;
  HWND UsableItem(int id) const;

  HWND handle_;
};

// Somebody at the screen, who follows a script while the test's own thread is inside the library.
//
//   const User user([](User& user) {
//     const Window dialog = user.NextDialog();
//     dialog.Type(IDC_EMAIL, L"a@example.com");
//     dialog.Click(IDOK);
//   });
//   EXPECT_EQ(API(VTDB_Login)(0), 1);
//
// A dialog that the script does not expect, or one that it expects in vain, fails the test instead
// of hanging it. Without a script, the user expects no dialog at all.
class User {
 public:
  explicit User(std::function<void(User&)> script = [](User&) {});
  ~User();

  // Waits for a dialog of the test's thread that has not been handed out yet.
  Window NextDialog();
  // Cancels whatever opens, until the test is over.
  void CancelEveryDialog();

 private:
  void Run(const std::function<void(User&)>& script);
  HWND TakeNewDialog() const;

  const DWORD test_thread_ = GetCurrentThreadId();
  // The resource language of the test's thread, in which the library shows it its dialogs.
  const LCID test_locale_ = GetThreadLocale();
  std::atomic<bool> test_is_over_ = false;
  std::optional<Thread> thread_;
};

}  // namespace vtdb::test
