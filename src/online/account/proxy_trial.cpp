#include "online/account/proxy_trial.h"

#include "online/account/credential_dialogs.h"
#include "online/account/proxy_list.h"
#include "online/account/service_addresses.h"
#include "platform/http.h"

namespace vtdb {
namespace {

constexpr wchar_t kTestPage[] = L"/proxytest/index.html";
constexpr DWORD kTimeLimitMs = 30'000;

constexpr int kNoReply = 0;
constexpr int kProxyWantsCredentials = 407;

// Only the status counts: a proxy that turns a request down need not deliver the page it announces.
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
                 .status_only = true,
                 .time_limit_ms = kTimeLimitMs});
  return reply ? reply->status : kNoReply;
}

std::optional<ProxyServer> TestConnection(const OnlineSettings& online, HWND owner,
                                          const std::wstring& entry, bool secure) {
  const ProxyEntry parsed = ParseProxyEntry(entry, secure ? kStandardHttpsPort : kStandardHttpPort);
  ProxyServer server{parsed.host, parsed.port};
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
  if (status != kHttpOk) return {};
  return server;
}

}  // namespace

std::optional<ProxyServer> TestProxyList(const OnlineSettings& online, HWND owner,
                                         std::wstring_view list, bool secure) {
  for (const std::wstring& entry : SplitProxyList(list)) {
    if (auto server = TestConnection(online, owner, entry, secure)) return server;
  }
  return {};
}

}  // namespace vtdb
