#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/installation.h"

namespace vtdb::test {

// A request as the service has received it.
struct ServedRequest {
  bool secure;
  std::string method;
  std::string target;   // the path with its query
  std::string headers;  // lines of "Name: value\n"
  std::string body;
};

struct CannedReply {
  std::string body;
  int status = 200;
  // "whole"; "silent": nothing is sent; "cut": half the announced body; "endless" or "trickling":
  // the body, followed by blanks for ever, fast or slowly.
  std::string manner = "whole";
  std::vector<std::string> headers;  // each "Name: value"
};

struct TestProxy {
  std::wstring address() const { return host + L":" + std::to_wstring(port); }
  // Makes it the product's proxy for both protocols.
  void Configure(const Site& site) const;

  std::wstring host;
  int port;
  std::string user;
  std::string password;
};

// A copy of the online service (tests/service) on loopback, with real TLS. Its ports, its state,
// its proxies and its request log are this object's alone, and end with it. It needs the program to
// run under tools/with_wine.sh; every failure throws. One thread at a time may use it.
//
// Wine reuses a connection that was kept alive even for a request that names a proxy, so a test of
// the proxy needs a TestService that no direct request has reached.
class TestService {
 public:
  static constexpr wchar_t kHost[] = L"127.0.0.2";

  TestService();
  // Also makes it the site's three hosts. The DLL reads them when it is loaded.
  explicit TestService(const Site& site);
  ~TestService();
  TestService(const TestService&) = delete;
  TestService& operator=(const TestService&) = delete;

  int http_port() const { return http_port_; }
  int https_port() const { return https_port_; }

  // Opens another port. "untrusted" and "misnamed" serve like the HTTPS port under a bad
  // certificate, "mute" accepts connections and says nothing, "refusing" accepts none.
  int Listen(const std::string& kind) const;

  // From now on, this is the reply to every request in whose target the regular expression is
  // found. It wins over the service's scripts and over earlier answers.
  void Answer(const std::string& pattern, const CannedReply& reply) const;
  void ForgetAnswers() const { Call({"forget_answers"}); }

  // The requests since the last call, oldest first, or their targets alone.
  std::vector<ServedRequest> TakeRequests() const;
  std::vector<std::string> TakeTargets() const;
  int ConnectionCount() const;

  // Starts a tinyproxy, which demands credentials when it is given a user.
  TestProxy StartProxy(const std::string& user = "", const std::string& password = "") const;
  // From the proxy's own log, as in "CONNECT 127.0.0.2:443" or "GET http://127.0.0.2/page".
  std::vector<std::string> ProxyRequests(const TestProxy& proxy) const;

  // Runs a command that a script module has added: its name, then its arguments.
  std::vector<std::string> Call(const std::vector<std::string>& command) const;

 private:
  std::string Receive(size_t count) const;

  const std::uintptr_t control_;  // a socket
  const int http_port_;
  const int https_port_;
};

}  // namespace vtdb::test
