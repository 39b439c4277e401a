#include "partner.h"

#include <stdexcept>

#include "export_ids.h"
#include "partner_protocol.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

int partners_started = 0;

}  // namespace

std::wstring ProductName(const Site& site) {
  return Format(L"間取り (%s)", SplitPath(site.root()).name);
}

Partner::Partner(const Site& site, const Options& options)
    : title_(Format(L"Plan %d - %s", ++partners_started,
                    options.product_in_title ? ProductName(site) : site.root())),
      report_file_(Format(L"%s\\request%d.txt", site.root(), partners_started)),
      process_(ChildProcess::Start(Format(LR"("%s..\partner\partner.exe" "%s" "%s" "%s" "%s" %s)",
                                          HostFolder(), title_, options.property,
                                          site.product_key(), report_file_, options.switches))) {
  const bool settled = WaitUntil([&] {
    window_ = FindWindowW(kPartnerClass, title_.c_str());
    return window_ || !process_.IsRunning();
  });
  if (!settled || !window_) throw std::runtime_error("the partner opens no window");
}

void Partner::Answer(User& user, int command) const {
  user.NextDialog();
  PostMessageW(window_, kAnswerMessage, command, FALSE);
}

bool Partner::WasAsked() const { return FileExists(report_file_); }

std::wstring Partner::LastRequest() const { return FromUtf8(ReadFileText(report_file_)); }

std::wstring RequestText(HWND owner, const std::wstring& folder, int code, int format) {
  return Format(L"owner=%x Path=%s Code=%d Format=%d", reinterpret_cast<LPARAM>(owner), folder,
                code, format);
}

PartnerHostTest::PartnerHostTest() {
  site.SetSetting(L"AppInfo", L"Name", ProductName(site).c_str());
  site.SetSetting(L"AppInfo", L"VXCW_ROOMPLOT", kPartnerProperty);
}

void ChooseExcel(User& user) {
  const Window dialog = user.NextDialog();
  dialog.Click(IDC_FORMAT_EXCEL);
  dialog.Click(IDOK);
}

}  // namespace vtdb::test
