#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "online/account/ie_connection_settings.h"
#include "online/account/proxy_settings.h"
#include "online/account/system_services.h"

namespace vtdb {

// Derives the suite's proxy settings from the browser's. The suite knows one proxy per protocol, so
// all of the service's addresses must be reached in the same way.
class vxIEProxyAnalyzer {
 public:
  using Addresses = std::vector<std::wstring>;

  vxIEProxyAnalyzer(const OnlineSettings& online, const SystemServices& system, HWND owner)
      : online_(online), system_(system), owner_(owner) {}

  // Blocks while it tries the proxies, and ends in one message box: a refusal or a proposal.
  void AnalyzeIESettings(const Addresses& addresses);

  // The proposal, if the user has accepted one. Nothing has been saved.
  const std::optional<ProxyConfiguration>& GetResult() const { return result_; }

 private:
  // The one script that applies, or an empty text. No value after a refusal.
  std::optional<std::wstring> FindScript(const vxIEConnectionSettings& browser) const;
  void AnalyzeManualProxy(const vxIEConnectionSettings& browser, const Addresses& addresses);
  void AnalyzeScript(const std::wstring& script, const Addresses& addresses);

  // Both make their proposal when the proxies work. To the second, an empty list means "direct".
  bool TestSingleProxy(const std::wstring& list);
  bool TestSplitProxies(const std::wstring& http_list, const std::wstring& https_list);

  void Propose(const std::wstring& finding, const ProxyConfiguration& proposal = {});
  void Refuse(const wchar_t* reason) const;

  const OnlineSettings& online_;
  const SystemServices& system_;
  const HWND owner_;
  std::optional<ProxyConfiguration> result_;
};

}  // namespace vtdb
