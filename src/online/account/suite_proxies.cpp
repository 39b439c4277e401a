#include "online/account/suite_proxies.h"

#include "online/account/online_update_reg.h"
#include "product/registry.h"

namespace vtdb {
namespace {

void WriteRssProxy(const std::wstring& parent, const ProxyConfiguration& configuration,
                   const StoredCredentials& stored) {
  const RegKey key = CreateRegSubKey(CreateRegSubKey(HKEY_CURRENT_USER, parent).get(), L"RssProxy");
  WriteRegDword(key, L"ConnectType", ConnectType(configuration.use_proxy));
  WriteRegString(key, L"ProxyAddr", configuration.http.host);
  WriteRegDword(key, L"ProxyPort", configuration.http.port);
  WriteRegString(key, L"PxKey", stored.user);
  WriteRegString(key, L"PxPwd", stored.password);
}

void WriteRenderInfo(const ProxyConfiguration& configuration,
                     const ProxyConfiguration::Stored& stored) {
  const RegKey key = CreateRegSubKey(HKEY_CURRENT_USER, GetRenderInfoKey());
  WriteRegDword(key, L"UsedProxy", configuration.use_proxy);
  WriteRegDword(key, L"ProxyType", configuration.same_proxy);
  WriteRegString(key, L"ProxyServer", configuration.http.host);
  WriteRegString(key, L"SecProxyServer", configuration.https.host);
  // The rendering service reads these four as texts, and expects them empty: it takes the
  // credentials from the values below.
  for (const wchar_t* name : {L"Port", L"SecPort", L"PxKey", L"PxPwd"}) {
    WriteRegString(key, name, L"");
  }
  WriteRegString(key, L"PxOrgKey", stored.http.user);
  WriteRegString(key, L"PxOrgPwd", stored.http.password);
  WriteRegString(key, L"PxOrgSecKey", stored.https.user);
  WriteRegString(key, L"PxOrgSecPwd", stored.https.password);
}

}  // namespace

void SaveForWholeSuite(const Product& product, const ProxyConfiguration& configuration) {
  const ProxyConfiguration::Stored stored = configuration.Save(product);
  WriteRssProxy(product.key(), configuration, stored.http);
  WriteRenderInfo(configuration, stored);
  WriteRssProxy(GetRenderClientKey(), configuration, stored.http);
  vxOnlineUpdateReg(product.settings)
      .WriteUpdateProxies(configuration.use_proxy, configuration.http, stored.http);
}

}  // namespace vtdb
