#include "online/account/pv_access.h"

#include <wininet.h>

#include <algorithm>
#include <ctime>

#include "online/account/proxy_settings.h"
#include "online/account/service_addresses.h"
#include "platform/format.h"
#include "platform/http.h"
#include "platform/system_text.h"
#include "platform/url.h"

namespace vtdb {
namespace {

constexpr wchar_t kLoginScript[] = L"/cgi-bin/dvpv_login.pl";
constexpr wchar_t kDownloadScript[] = L"/cgi-bin/dvpv_download.pl";

constexpr std::uint32_t kSessionSeconds = 20 * 60 * 60;
constexpr DWORD kConnectLimitMs = 3000;
constexpr DWORD kLoginLimitMs = 30'000;
constexpr size_t kReplySizeLimit = size_t{1} << 20;

// The service reads its form in code page 932.
std::string FormValue(const std::wstring& text) {
  return PercentEncode(ToCodePage(text, kCodePageJapanese));
}

bool IsPlainFileName(const std::wstring& name) {
  return std::ranges::none_of(
      name, [](wchar_t c) { return c < L' ' || c == L'\\' || c == L'/' || c == L':'; });
}

}  // namespace

std::uint32_t LoginClock() { return static_cast<std::uint32_t>(std::time(nullptr)); }

bool vxPVAccessAgent::Login(const LoginCredentials& credentials) {
  if (credentials.email.empty() || credentials.password.empty()) {
    return Fail(PVLoginError::kEmptyCredentials);
  }
  session_ = {};
  login_time_.reset();
  if (!system_.GoOnline()) return Fail(PVLoginError::kNoConnection);

  const std::optional<std::string> reply = PostLogin(credentials);
  if (!reply) return Fail(PVLoginError::kNone);
  session_ = ParseLoginReply(*reply);
  if (session_.ticket.empty() || session_.session_id.empty()) return Fail(PVLoginError::kRefused);

  last_error_ = PVLoginError::kNone;
  login_time_ = LoginClock();
  return true;
}

std::optional<std::string> vxPVAccessAgent::PostLogin(const LoginCredentials& credentials) const {
  // For the whole process, and so for the host's downloads too.
  DWORD connect_limit = kConnectLimitMs;
  InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECT_TIMEOUT, &connect_limit,
                     sizeof connect_limit);

  const OnlineSettings& online = product_.settings.online;
  // Earlier versions let the cache keep the reply, with the ticket and the session id in it.
  DeleteUrlCacheEntryW(SecureAddress(online, online.service_host, kLoginScript).c_str());
  const ProxyRoute route = vxProxySettings(product_).https;
  const HttpSession session(
      Format(L"PVAccessAgent_%d_%s", config_.client_number, config_.product_code), route.address);
  std::optional<HttpReply> reply =
      session.Send({.host = online.service_host,
                    .port = online.https_port,
                    .secure = true,
                    .path = kLoginScript,
                    .form = Format("email=%s&password=%s", FormValue(credentials.email),
                                   FormValue(credentials.password)),
                    .proxy_credentials = route.credentials,
                    // The reply holds the ticket and the session id, which no file may keep.
                    .caching = HttpRequest::Caching::kReloadAndDoNotStore,
                    .size_limit = kReplySizeLimit,
                    .time_limit_ms = kLoginLimitMs});
  if (!reply) return {};
  return std::move(reply->body);
}

bool vxPVAccessAgent::Fail(PVLoginError error) {
  last_error_ = error;
  return false;
}

bool vxPVAccessAgent::IsLoginValid(std::uint32_t now) const {
  return login_time_ && now < *login_time_ + kSessionSeconds;
}

std::optional<Download> vxPVAccessAgent::GetDownloadURL(const std::wstring& cloud_id) const {
  const OnlineSettings& online = product_.settings.online;
  const std::wstring script = SecureAddress(online, online.service_host, kDownloadScript);
  if (script.empty() || !IsPlainFileName(cloud_id)) return {};
  return Download{
      .url = Format(L"%s?sec=%s&product=%s&pid=%s", script, PercentEncode(session_.session_id),
                    PercentEncode(config_.product_code), PercentEncode(cloud_id)),
      .zip_name = Format(L"%s.zip", cloud_id)};
}

}  // namespace vtdb
