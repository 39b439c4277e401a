#include "online/account/system_services.h"

#include <shellapi.h>
#include <wininet.h>

#include "online/account/proxy_script.h"

namespace vtdb {

bool SystemServices::GoOnline() const {
  DWORD state = 0;
  if (!InternetGetConnectedState(&state, 0)) return false;
  if (!(state & INTERNET_CONNECTION_OFFLINE)) return true;
  INTERNET_CONNECTED_INFO connected{.dwConnectedState = INTERNET_STATE_CONNECTED};
  InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &connected, sizeof connected);
  return InternetGetConnectedState(&state, 0) && !(state & INTERNET_CONNECTION_OFFLINE);
}

std::wstring SystemServices::DetectAutoProxyUrl(Discovery method) const {
  return DiscoverProxyScript(method);
}

INT_PTR SystemServices::ShellOpen(HWND owner, const std::wstring& target, const wchar_t* parameters,
                                  int show) const {
  return reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner, L"open", target.c_str(), parameters, L"", show));
}

}  // namespace vtdb
