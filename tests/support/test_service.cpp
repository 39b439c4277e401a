/*
 * Drives the test service over one control connection, which is opened at the port named in the
 * environment and closed with the object. Call sends a command as a list of strings and blocks for
 * the reply, and the other operations wrap it and turn the strings into ports, requests or
 * proxies. As commands and replies follow each other on the same socket, a reply must be read
 * whole before the next command goes out.
 */
#include "support/test_service.h"

#include <winsock2.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/text.h"
#include "product/credentials.h"

namespace vtdb::test {
namespace {

SOCKET ConnectToControlPort() {
  const char* const port = std::getenv("VTDB_TEST_SERVICE");
  if (!port) throw std::runtime_error("no test service runs: use tools/with_wine.sh");
  WSADATA version;
  WSAStartup(MAKEWORD(2, 2), &version);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::atoi(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const SOCKET control = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(control, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot reach the test service");
  }
  return control;
}

}  // namespace

void TestProxy::Configure(const Site& site) const {
  const auto set = [&](const wchar_t* name, const auto& value) {
    site.SetRegistry(HKEY_CURRENT_USER, L"Proxy", name, value);
  };
  set(L"UsedProxy", 1);
  set(L"ProxyServer", host);
  set(L"Port", port);
  set(L"PxKey", FromUtf8(ScrambleCredential(user, MAX_PATH).value_or("")));
  set(L"PxPwd", FromUtf8(ScrambleCredential(password, MAX_PATH).value_or("")));
}

// Listen already talks over control_, so this relies on control_ being declared before the two
// ports: members are initialized in the order of their declaration.
TestService::TestService()
    : control_(ConnectToControlPort()),
      http_port_(Listen("plain")),
      https_port_(Listen("trusted")) {}

TestService::TestService(const Site& site) : TestService() {
  for (const wchar_t* key : {L"ServiceHost", L"LoginHost", L"WebHost"}) {
    site.SetSetting(L"Online", key, kHost);
  }
  site.SetSetting(L"Online", L"HttpPort", std::to_wstring(http_port_).c_str());
  site.SetSetting(L"Online", L"HttpsPort", std::to_wstring(https_port_).c_str());
}

TestService::~TestService() { closesocket(control_); }

int TestService::Listen(const std::string& kind) const {
  return std::stoi(Call({"listen", kind}).at(0));
}

void TestService::Answer(const std::string& pattern, const CannedReply& reply) const {
  // The headers come last because their number varies; the four fields before them have fixed
  // places.
  std::vector<std::string> command{"answer", pattern, std::to_string(reply.status), reply.manner,
                                   reply.body};
  command.insert(command.end(), reply.headers.begin(), reply.headers.end());
  Call(command);
}

std::vector<ServedRequest> TestService::TakeRequests() const {
  const std::vector<std::string> fields = Call({"requests"});
  std::vector<ServedRequest> requests;
  for (auto field = fields.begin(); field != fields.end();) {
    // Five fields make up one request. Inside braces the increments run from left to right, which
    // keeps the fields in the order of the struct's members.
    requests.push_back({*field++ == "1", *field++, *field++, *field++, *field++});
  }
  return requests;
}

std::vector<std::string> TestService::TakeTargets() const {
  std::vector<std::string> targets;
  for (const ServedRequest& request : TakeRequests()) targets.push_back(request.target);
  return targets;
}

int TestService::ConnectionCount() const { return std::stoi(Call({"connections"}).at(0)); }

TestProxy TestService::StartProxy(const std::string& user, const std::string& password) const {
  const std::vector<std::string> place = Call({"start_proxy", user, password});
  return {FromUtf8(place.at(0)), std::stoi(place.at(1)), user, password};
}

std::vector<std::string> TestService::ProxyRequests(const TestProxy& proxy) const {
  return Call({"proxy_requests", std::to_string(proxy.port)});
}

// Both directions use the same framing: the length of each field in bytes, a newline, then the
// fields without separators. {"listen", "plain"} goes out as "6 5 ", a newline and "listenplain".
// Fields may thus hold newlines, blanks or nothing at all.
std::vector<std::string> TestService::Call(const std::vector<std::string>& command) const {
  std::string message;
  for (const std::string& field : command) message += std::to_string(field.size()) + ' ';
  message += '\n';
  for (const std::string& field : command) message += field;
  send(control_, message.data(), message.size(), 0);

  // Reads byte by byte, since a larger read could swallow the start of the fields.
  std::string head;
  while (!head.ends_with('\n')) head += Receive(1);
  std::istringstream lengths(head);
  std::vector<std::string> reply;
  for (size_t length = 0; lengths >> length;) reply.push_back(Receive(length));
  // The first field is the status and, on failure, the second is the reason. Callers get the list
  // without the status, so their at(0) is the first result.
  if (reply.at(0) != "ok") throw std::runtime_error("the test service failed: " + reply.at(1));
  reply.erase(reply.begin());
  return reply;
}

std::string TestService::Receive(size_t count) const {
  std::string bytes(count, '\0');
  // recv may deliver less than was asked for, so this goes on until count bytes are there.
  for (size_t filled = 0; filled < count;) {
    const int received = recv(control_, &bytes[filled], count - filled, 0);
    if (received <= 0) throw std::runtime_error("the test service has gone");
    filled += received;
  }
  return bytes;
}

}  // namespace vtdb::test
