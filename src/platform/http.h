#pragma once

// The library's one HTTP client, over WinINet. A server's certificate is always verified, before
// anything is sent to it.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/worker.h"

namespace vtdb {

struct ProxyCredentials {
  std::wstring user;  // without one, no credentials are offered
  std::wstring password;
};

struct HttpRequest {
  enum class Caching { kDefault, kReload, kReloadAndDoNotStore };

  std::wstring host;  // an empty one fails the request without any traffic
  int port = 0;
  bool secure = false;
  std::wstring path;                // with its query, the values percent-encoded
  std::optional<std::string> form;  // makes the request a POST of these encoded fields
  ProxyCredentials proxy_credentials;
  Caching caching = Caching::kDefault;
  bool follow_scheme_changes = false;  // in redirects between HTTPS and plain HTTP
  bool status_only = false;            // the reply's body is left unread

  size_t size_limit = size_t{32} << 20;  // of the reply's body
  DWORD time_limit_ms = 180'000;         // of the whole exchange
};

inline constexpr int kHttpOk = 200;

struct HttpReply {
  int status = 0;
  std::string body;
};

// Serves any number of requests, one at a time, and keeps connections open between them.
class HttpSession {
 public:
  // `proxy` is "host" or "host:port". An empty one means direct connections, and none at all the
  // system's configuration.
  HttpSession(const std::wstring& user_agent, const std::optional<std::wstring>& proxy);

  // The whole reply, whatever its status. Empty when the server cannot be reached or trusted, falls
  // silent for half a minute, breaks off, or exceeds one of the request's limits. Blocks without
  // dispatching messages.
  std::optional<HttpReply> Send(const HttpRequest& request) const;

 private:
  std::shared_ptr<void> handle_;  // shared with an exchange that has outlasted its time limit
  mutable Worker worker_;
};

}  // namespace vtdb
