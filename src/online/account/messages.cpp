#include "online/account/messages.h"

#include <shellapi.h>

#include "account_ids.h"
#include "platform/dialog.h"
#include "product/string_table.h"

namespace vtdb {
namespace {

constexpr INT_PTR kLastShellError = 32;

int ShellErrorText(INT_PTR error) {
  if (error == 0 || error == SE_ERR_OOM) return IDS_PAGE_OUT_OF_MEMORY;
  if (error == SE_ERR_ASSOCINCOMPLETE || error == SE_ERR_NOASSOC) return IDS_PAGE_NO_BROWSER;
  return IDS_PAGE_NOT_SHOWN;
}

}  // namespace

void ShowApplicationMessage(const CProductSettingEx& settings, HWND owner, const std::wstring& text,
                            UINT icon) {
  MessageBoxW(owner, text.c_str(), settings.name.empty() ? L"vtdb_lib" : settings.name.c_str(),
              MB_OK | icon);
}

void ShowError(HWND owner, int text_id) {
  MessageBoxW(UsableOwner(owner), LoadText(text_id).c_str(), LoadText(IDS_ERROR).c_str(), MB_OK);
}

bool OpenLink(const SystemServices& system, const CProductSettingEx& settings,
              const std::wstring& address, HWND owner) {
  // Given no address, the shell would open the current folder.
  const INT_PTR result =
      address.empty() ? SE_ERR_FNF : system.ShellOpen(owner, address, nullptr, SW_SHOWNORMAL);
  if (result > kLastShellError) return true;
  ShowApplicationMessage(settings, owner, LoadText(ShellErrorText(result)), MB_ICONEXCLAMATION);
  return false;
}

}  // namespace vtdb
