#include "platform/http.h"

#include <wininet.h>

#include <atomic>
#include <string_view>

#include "platform/handles.h"

namespace vtdb {
namespace {

using InternetHandle = Owned<HINTERNET, InternetCloseHandle>;

constexpr DWORD_PTR kContext = 1;
constexpr DWORD kSilenceLimitMs = 30'000;
constexpr DWORD kPieceSize = 16 * 1024;
constexpr std::wstring_view kFormHeader = L"Content-type: application/x-www-form-urlencoded";

DWORD FlagsOf(const HttpRequest& request) {
  using enum HttpRequest::Caching;
  DWORD flags = request.secure ? INTERNET_FLAG_SECURE : 0;
  if (request.caching != kDefault) flags |= INTERNET_FLAG_RELOAD;
  if (request.caching == kReloadAndDoNotStore) flags |= INTERNET_FLAG_NO_CACHE_WRITE;
  if (request.follow_scheme_changes) {
    flags |= INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  }
  return flags;
}

void SetOptions(HINTERNET call, ProxyCredentials proxy) {
  for (const DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
    DWORD limit = kSilenceLimitMs;
    InternetSetOptionW(call, option, &limit, sizeof limit);
  }
  if (proxy.user.empty()) return;
  InternetSetOptionW(call, INTERNET_OPTION_PROXY_USERNAME, proxy.user.data(), proxy.user.size());
  InternetSetOptionW(call, INTERNET_OPTION_PROXY_PASSWORD, proxy.password.data(),
                     proxy.password.size());
}

std::optional<DWORD> QueryNumber(HINTERNET call, DWORD header) {
  DWORD number = 0;
  DWORD size = sizeof number;
  if (!HttpQueryInfoW(call, header | HTTP_QUERY_FLAG_NUMBER, &number, &size, nullptr)) return {};
  return number;
}

// One request and its reply. WinINet's time-outs hold for single steps only, so a server that
// trickles could hold a caller for ever; the exchange therefore runs on a thread that can be left
// behind, and owns all that it touches.
class Exchange {
 public:
  Exchange(std::shared_ptr<void> session, HttpRequest request)
      : session_(std::move(session)), request_(std::move(request)) {}

  void Run() {
    const InternetHandle connection(InternetConnectW(session_.get(), request_.host.c_str(),
                                                     request_.port, nullptr, nullptr,
                                                     INTERNET_SERVICE_HTTP, 0, kContext));
    if (!connection) return;
    const InternetHandle call(HttpOpenRequestW(connection.get(), request_.form ? L"POST" : L"GET",
                                               request_.path.c_str(), nullptr, nullptr, nullptr,
                                               FlagsOf(request_), kContext));
    if (!call) return;
    SetOptions(call.get(), request_.proxy_credentials);
    if (Send(call.get())) reply_ = Receive(call.get());
  }

  void Abandon() { abandoned_ = true; }

  // Only after Run() has returned.
  std::optional<HttpReply> TakeReply() { return std::move(reply_); }

 private:
  bool Send(HINTERNET call) {
    if (!request_.form) return HttpSendRequestW(call, nullptr, 0, nullptr, 0);
    return HttpSendRequestW(call, kFormHeader.data(), kFormHeader.size(), request_.form->data(),
                            request_.form->size());
  }

  std::optional<HttpReply> Receive(HINTERNET call) const {
    const std::optional<DWORD> status = QueryNumber(call, HTTP_QUERY_STATUS_CODE);
    if (!status) return {};
    HttpReply reply{.status = static_cast<int>(*status)};
    if (request_.status_only) return reply;
    char piece[kPieceSize];
    for (DWORD count = 1; count > 0; reply.body.append(piece, count)) {
      if (abandoned_ || !InternetReadFile(call, piece, kPieceSize, &count) ||
          reply.body.size() + count > request_.size_limit) {
        return {};
      }
    }
    // To WinINet, a connection that closes early is just the end of the body.
    if (reply.body.size() < QueryNumber(call, HTTP_QUERY_CONTENT_LENGTH).value_or(0)) return {};
    return reply;
  }

  const std::shared_ptr<void> session_;
  HttpRequest request_;
  std::optional<HttpReply> reply_;
  std::atomic<bool> abandoned_ = false;
};

}  // namespace

HttpSession::HttpSession(const std::wstring& user_agent, const std::optional<std::wstring>& proxy) {
  const bool named = proxy && !proxy->empty();
  const DWORD unnamed = proxy ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG;
  handle_ =
      InternetHandle(InternetOpenW(user_agent.c_str(), named ? INTERNET_OPEN_TYPE_PROXY : unnamed,
                                   named ? proxy->c_str() : nullptr, nullptr, 0));
}

std::optional<HttpReply> HttpSession::Send(const HttpRequest& request) const {
  if (!handle_ || request.host.empty()) return {};
  const auto exchange = std::make_shared<Exchange>(handle_, request);
  if (worker_.Run([exchange] { exchange->Run(); }, request.time_limit_ms)) {
    return exchange->TakeReply();
  }
  exchange->Abandon();
  return {};
}

}  // namespace vtdb
