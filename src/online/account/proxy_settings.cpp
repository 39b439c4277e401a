#include "online/account/proxy_settings.h"

#include "online/account/stored_credential.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "product/registry.h"

namespace vtdb {
namespace {

constexpr wchar_t kUsedProxy[] = L"UsedProxy";
constexpr wchar_t kSecProxyMode[] = L"SecProxyMode";

struct ValueNames {
  const wchar_t* host;
  const wchar_t* port;
  const wchar_t* user;
  const wchar_t* password;
};
constexpr ValueNames kHttpValues{L"ProxyServer", L"Port", L"PxKey", L"PxPwd"};
constexpr ValueNames kHttpsValues{L"SecProxyServer", L"SecPort", L"SecPxKey", L"SecPxPwd"};

ProxyServer ReadServer(const RegKey& key, const ValueNames& names) {
  const auto text = [&](const wchar_t* name) { return ReadRegString(key, name).value_or(L""); };
  return {.host = text(names.host),
          .port = static_cast<int>(ReadRegDword(key, names.port).value_or(0)),
          .credentials = {FromStoredCredential(text(names.user)),
                          FromStoredCredential(text(names.password))}};
}

StoredCredentials WriteServer(const RegKey& key, const ValueNames& names,
                              const ProxyServer& server) {
  StoredCredentials stored{ToStoredCredential(server.credentials.user, MAX_PATH),
                           ToStoredCredential(server.credentials.password, MAX_PATH)};
  WriteRegString(key, names.host, server.host);
  WriteRegDword(key, names.port, server.port);
  WriteRegString(key, names.user, stored.user);
  WriteRegString(key, names.password, stored.password);
  return stored;
}

ProxyRoute RouteThrough(const ProxyServer& server) {
  return {server.Address(), server.host.empty() ? ProxyCredentials() : server.credentials};
}

}  // namespace

std::wstring ProxyServer::Address() const {
  return host.empty() || port == 0 ? host : Format(L"%s:%d", host, port);
}

std::wstring ProxyKeyPath(const Product& product) {
  return product.key().empty() ? L"" : JoinPath({product.key(), L"Proxy"});
}

ProxyConfiguration ProxyConfiguration::Load(const Product& product) {
  const RegKey key = OpenRegKeyForRead(HKEY_CURRENT_USER, ProxyKeyPath(product));
  return {.use_proxy = ReadRegDword(key, kUsedProxy).value_or(0) == 1,
          .same_proxy = ReadRegDword(key, kSecProxyMode).value_or(1) == 1,
          .http = ReadServer(key, kHttpValues),
          .https = ReadServer(key, kHttpsValues)};
}

ProxyConfiguration::Stored ProxyConfiguration::Save(const Product& product) const {
  const RegKey key = CreateRegSubKey(HKEY_CURRENT_USER, ProxyKeyPath(product));
  WriteRegDword(key, kUsedProxy, use_proxy);
  WriteRegDword(key, kSecProxyMode, same_proxy);
  return {WriteServer(key, kHttpValues, http), WriteServer(key, kHttpsValues, https)};
}

vxProxySettings::vxProxySettings(const Product& product) {
  const ProxyConfiguration stored = ProxyConfiguration::Load(product);
  const ProxyServer& secure = stored.same_proxy ? stored.http : stored.https;
  if (!stored.use_proxy || (stored.http.host.empty() && secure.host.empty())) return;
  http = RouteThrough(stored.http);
  https = RouteThrough(secure);
}

ProxyRoute DVProxyData(const Product& product, bool secure) {
  const vxProxySettings settings(product);
  return secure ? settings.https : settings.http;
}

}  // namespace vtdb
