#include "online/account/service_addresses.h"

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {

std::wstring SecureAddress(const OnlineSettings& online, const std::wstring& host,
                           std::wstring_view path) {
  if (host.empty()) return {};
  if (online.https_port == kStandardHttpsPort) return Format(L"https://%s%s", host, path);
  return Format(L"https://%s:%d%s", host, online.https_port, path);
}

std::vector<std::wstring> ServiceAddresses(const OnlineSettings& online) {
  std::vector<std::wstring> addresses;
  for (const std::wstring_view entry : Split(online.service_addresses, L';')) {
    if (!Trim(entry).empty()) addresses.emplace_back(Trim(entry));
  }
  if (!addresses.empty()) return addresses;

  for (const std::wstring_view scheme : {kHttpScheme, kHttpsScheme}) {
    for (const std::wstring& host : {online.service_host, online.login_host, online.web_host}) {
      if (!host.empty()) addresses.push_back(Format(L"%s%s", scheme, host));
    }
  }
  return addresses;
}

}  // namespace vtdb
