#pragma once

// The suite's proxy configuration, which lives in the user's hive under the product's key. Nothing
// is cached, and any thread may read it.

#include <optional>
#include <string>

#include "platform/http.h"
#include "product/product.h"

namespace vtdb {

// One protocol's proxy.
struct ProxyServer {
  // "host:port", the host alone without a port, and empty without a host.
  std::wstring Address() const;

  std::wstring host;
  int port = 0;
  ProxyCredentials credentials;
};

// Credentials as the registry holds them: see stored_credential.h.
struct StoredCredentials {
  std::wstring user;
  std::wstring password;
};

// The configuration as the user has entered it, including what is switched off at present.
struct ProxyConfiguration {
  struct Stored {
    StoredCredentials http;
    StoredCredentials https;
  };

  // What is missing or unreadable keeps its default.
  static ProxyConfiguration Load(const Product& product);
  // A key that cannot be written is skipped. Returns the credentials in their stored form.
  Stored Save(const Product& product) const;

  bool use_proxy = false;  // otherwise the system's configuration applies
  bool same_proxy = true;  // HTTPS goes through the HTTP proxy too
  ProxyServer http;
  ProxyServer https;
};

// The path of the key that holds it; empty for a product without a key.
std::wstring ProxyKeyPath(const Product& product);

// How the requests of one protocol leave the machine.
struct ProxyRoute {
  // As HttpSession takes it: none for the system's configuration, empty for direct connections.
  std::optional<std::wstring> address;
  ProxyCredentials credentials;
};

// A snapshot of what is in force. Either both routes have an address or neither has.
struct vxProxySettings {
  explicit vxProxySettings(const Product& product);

  ProxyRoute http;
  ProxyRoute https;
};

// The route of HTTPS (`secure`) or of plain HTTP, read afresh.
ProxyRoute DVProxyData(const Product& product, bool secure);

}  // namespace vtdb
