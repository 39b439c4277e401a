#pragma once

#include <windows.h>

#include <string>

#include "support/child_process.h"
#include "support/host_test.h"
#include "support/user.h"

namespace vtdb::test {

inline constexpr wchar_t kPartnerProperty[] = L"RoomplotWindow";

// Differs between test programs, so that none finds another's partner.
std::wstring ProductName(const Site& site);

// A running partner.exe. Its window is there once the constructor returns.
class Partner {
 public:
  struct Options {
    std::wstring switches;  // the end of its command line
    std::wstring property = kPartnerProperty;
    bool product_in_title = true;
  };

  Partner(const Site& site, const Options& options);
  explicit Partner(const Site& site) : Partner(site, Options{}) {}

  HWND window() const { return window_; }
  const ChildProcess& process() const { return process_; }

  // Waits for the wait dialog, and has the partner end it with `command`.
  void Answer(User& user, int command = IDOK) const;

  bool WasAsked() const;
  // What the partner found on the request that it last answered, as RequestText puts it.
  std::wstring LastRequest() const;

 private:
  const std::wstring title_;
  const std::wstring report_file_;
  const ChildProcess process_;
  HWND window_ = nullptr;
};

std::wstring RequestText(HWND owner, const std::wstring& folder, int code, int format);

// A host whose settings name the partner.
class PartnerHostTest : public HostTest {
 protected:
  PartnerHostTest();
};

// Takes the format dialog down the road that asks nothing more.
void ChooseExcel(User& user);

}  // namespace vtdb::test
