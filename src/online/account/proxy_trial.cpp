#include "online/account/proxy_trial.h"

#include "online/account/credential_dialogs.h"
#include "online/account/service_addresses.h"
#include "platform/http.h"
#include "platform/text.h"

namespace vtdb {
namespace {

constexpr wchar_t kTestPage[] = L"/proxytest/index.html";
constexpr DWORD kTimeLimitMs = 30'000;
constexpr size_t kPageSizeLimit = size_t{1} << 20;

constexpr int kNoReply = 0;
constexpr int kOk = 200;
constexpr int kProxyWantsCredentials = 407;

int SendTestRequest(const OnlineSettings& online, const std::wstring& entry, bool secure,
                    const ProxyCredentials& credentials) {
  const std::optional<HttpReply> reply =
      HttpSession(L"HTTP", entry)
          .Send({.host = online.login_host,
                 .port = secure ? online.https_port : online.http_port,
                 .secure = secure,
                 .path = kTestPage,
                 .proxy_credentials = credentials,
                 .caching = HttpRequest::Caching::kReload,
                 .follow_scheme_changes = secure,
                 .size_limit = kPageSizeLimit,
                 .time_limit_ms = kTimeLimitMs});
  return reply ? reply->status : kNoReply;
}

std::optional<ProxyServer> TestConnection(const OnlineSettings& online, HWND owner,
                                          const std::wstring& entry, bool secure) {
  ProxyServer server = ParseProxyEntry(entry, secure);
  int status = SendTestRequest(online, entry, secure, {});
  while (status == kProxyWantsCredentials) {
    const std::optional<ProxyCredentials> entered = AskForProxyCredentials(owner, secure);
    if (!entered) return {};
    server.credentials = *entered;
    status = SendTestRequest(online, entry, secure, server.credentials);
    if (status == kProxyWantsCredentials) {
      MessageBoxW(nullptr, L"ユーザー名かパスワードが違います。", kProxyPromptCaption,
                  MB_OK | MB_TASKMODAL);
    }
  }
  if (status != kOk) return {};
  return server;
}

}  // namespace

std::vector<std::wstring> SplitProxyList(std::wstring_view list) {
  std::vector<std::wstring> entries;
  while (!list.empty()) {
    const size_t end = list.starts_with(L';') ? list.npos : list.find(L';');
    entries.emplace_back(list.substr(0, end));
    list = end == list.npos ? L"" : list.substr(end + 1);
  }
  return entries;
}

ProxyServer ParseProxyEntry(std::wstring_view entry, bool secure) {
  // A colon before "//" or "]" belongs to a scheme or an IPv6 address.
  const size_t colon = entry.find_last_of(L":/]");
  if (colon == entry.npos || colon == 0 || entry[colon] != L':') {
    return {std::wstring(entry), secure ? kStandardHttpsPort : kStandardHttpPort};
  }
  return {std::wstring(entry.substr(0, colon)), ParseLeadingInt(entry.substr(colon + 1))};
}

std::optional<ProxyServer> TestProxyList(const OnlineSettings& online, HWND owner,
                                         std::wstring_view list, bool secure) {
  for (const std::wstring& entry : SplitProxyList(list)) {
    if (auto server = TestConnection(online, owner, entry, secure)) return server;
  }
  return {};
}

}  // namespace vtdb
