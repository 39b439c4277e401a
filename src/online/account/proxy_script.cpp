#include "online/account/proxy_script.h"

#include <winhttp.h>

#include "platform/handles.h"
#include "platform/text.h"

namespace vtdb {
namespace {

using WinHttpText = Owned<wchar_t*, GlobalFree>;

}  // namespace

std::wstring DiscoverProxyScript(SystemServices::Discovery method) {
  const DWORD type = method == SystemServices::Discovery::kDhcp ? WINHTTP_AUTO_DETECT_TYPE_DHCP
                                                                : WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  wchar_t* found = nullptr;
  if (!WinHttpDetectAutoProxyConfigUrl(type, &found)) return {};
  return std::wstring(OrEmpty(WinHttpText(found).get()));
}

std::optional<std::vector<std::wstring>> GetProxyForUrl(
    const std::wstring& script, const std::vector<std::wstring>& addresses) {
  const Owned<HINTERNET, WinHttpCloseHandle> session(
      WinHttpOpen(L"WinHTTP AutoProxy Sample/1.0", WINHTTP_ACCESS_TYPE_NO_PROXY,
                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return {};

  WINHTTP_AUTOPROXY_OPTIONS options{.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL,
                                    .lpszAutoConfigUrl = script.c_str(),
                                    .fAutoLogonIfChallenged = TRUE};
  std::vector<std::wstring> lists;
  for (const std::wstring& address : addresses) {
    WINHTTP_PROXY_INFO answer{};
    if (!WinHttpGetProxyForUrl(session.get(), address.c_str(), &options, &answer)) return {};
    const WinHttpText proxies(answer.lpszProxy);
    const WinHttpText bypassed(answer.lpszProxyBypass);
    const bool direct = answer.dwAccessType == WINHTTP_ACCESS_TYPE_NO_PROXY;
    lists.emplace_back(direct ? L"" : OrEmpty(proxies.get()));
  }
  return lists;
}

}  // namespace vtdb
