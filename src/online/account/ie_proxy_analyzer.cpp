#include "online/account/ie_proxy_analyzer.h"

#include <algorithm>

#include "online/account/analysis_texts.h"
#include "online/account/proxy_script.h"
#include "online/account/proxy_trial.h"
#include "online/account/service_addresses.h"
#include "platform/format.h"
#include "platform/system_text.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

using namespace analysis_texts;
using Addresses = vxIEProxyAnalyzer::Addresses;

vxIEConnectionSettings ReadBrowserSettings() {
  const RegKey key = OpenRegKeyForRead(
      HKEY_CURRENT_USER,
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections");
  return ParseConnectionSettings(
      ReadRegBytes(key, L"DefaultConnectionSettings").value_or(Bytes()),
      [](std::string_view text) { return FromCodePage(text, CP_THREAD_ACP); });
}

enum class Bypassed { kNone, kSome, kAll };

// The HTTPS addresses are not examined.
Bypassed ExamineBypassList(const std::wstring& list, const Addresses& addresses) {
  if (list.empty()) return Bypassed::kNone;
  const std::vector<std::wstring_view> entries = Split(list, L';');
  bool any = false;
  bool all = true;
  for (const std::wstring_view address : addresses) {
    if (address.starts_with(kHttpsScheme)) continue;
    const std::wstring_view host = address.substr(std::min(kHttpScheme.size(), address.size()));
    const bool bypassed = std::ranges::any_of(
        entries, [&](std::wstring_view entry) { return MatchBypassEntry(host, entry); });
    any = any || bypassed;
    all = all && bypassed;
  }
  return all ? Bypassed::kAll : any ? Bypassed::kSome : Bypassed::kNone;
}

// The script's answer for all addresses of one scheme; no value when it differs among them.
std::optional<std::wstring> CommonAnswer(std::wstring_view scheme, const Addresses& addresses,
                                         const std::vector<std::wstring>& answers) {
  std::optional<std::wstring> first;
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (!addresses[i].starts_with(scheme)) continue;
    if (first && *first != answers[i]) return {};
    first = answers[i];
  }
  return first.value_or(L"");
}

std::wstring Describe(const ProxyServer& server, const wchar_t* protocol, bool last_line) {
  if (server.host.empty()) return Format(kUseDirect, protocol);
  const bool open = server.credentials.user.empty() && server.credentials.password.empty();
  return Format(open ? kUseProxy : kUseProxyWithPassword, protocol) + (last_line ? L"\n" : L"");
}

}  // namespace

void vxIEProxyAnalyzer::AnalyzeIESettings(const Addresses& addresses) {
  const vxIEConnectionSettings browser = ReadBrowserSettings();
  const std::optional<std::wstring> script = FindScript(browser);
  if (!script) return;
  if (browser.manual_proxy && !script->empty()) return Refuse(kProxyAndScript);
  if (browser.manual_proxy) return AnalyzeManualProxy(browser, addresses);
  if (script->empty()) return Propose(kNoProxy);
  AnalyzeScript(*script, addresses);
}

std::optional<std::wstring> vxIEProxyAnalyzer::FindScript(
    const vxIEConnectionSettings& browser) const {
  std::wstring script;
  const auto adopt = [&](const std::wstring& other, const wchar_t* conflict) {
    if (script.empty()) script = other;
    const bool agrees = other.empty() || other == script;
    if (!agrees) Refuse(conflict);
    return agrees;
  };

  if (browser.automatic_detection) {
    using enum SystemServices::Discovery;
    script = system_.DetectAutoProxyUrl(kDhcp);
    if (!adopt(system_.DetectAutoProxyUrl(kDns), kDiscoveriesDiffer)) return {};
  }
  if (std::wstring named = browser.script_address; browser.configuration_script && !named.empty()) {
    if (!named.starts_with(kHttpScheme) && !named.starts_with(kHttpsScheme)) {
      named.insert(0, kHttpScheme);
    }
    if (!adopt(named, kScriptsDiffer)) return {};
  }
  return script;
}

void vxIEProxyAnalyzer::AnalyzeManualProxy(const vxIEConnectionSettings& browser,
                                           const Addresses& addresses) {
  const Bypassed bypassed = ExamineBypassList(browser.bypass_list, addresses);
  if (bypassed == Bypassed::kAll) return Propose(kAllBypassed);
  if (bypassed == Bypassed::kSome) return Refuse(kPartlyBypassed);
  const bool works = browser.per_protocol
                         ? TestSplitProxies(browser.http_proxy, browser.https_proxy)
                         : TestSingleProxy(browser.http_proxy);
  if (!works) Refuse(kProxyFailed);
}

void vxIEProxyAnalyzer::AnalyzeScript(const std::wstring& script, const Addresses& addresses) {
  const auto answers = GetProxyForUrl(script, addresses);
  if (!answers) return Refuse(kScriptFailed);
  const auto http = CommonAnswer(kHttpScheme, addresses, *answers);
  const auto https = CommonAnswer(kHttpsScheme, addresses, *answers);
  if (!http || !https) return Refuse(kScriptInconsistent);
  if (http->empty() && https->empty()) return Propose(kScriptSaysDirect);
  const bool works = *http == *https ? TestSingleProxy(*http) : TestSplitProxies(*http, *https);
  if (!works) Refuse(kScriptProxyFailed);
}

bool vxIEProxyAnalyzer::TestSingleProxy(const std::wstring& list) {
  const auto server = TestProxyList(online_, owner_, list, /*secure=*/false);
  if (!server) return false;
  Propose(Describe(*server, L"", /*last_line=*/true),
          {.use_proxy = true, .same_proxy = true, .http = *server});
  return true;
}

bool vxIEProxyAnalyzer::TestSplitProxies(const std::wstring& http_list,
                                         const std::wstring& https_list) {
  const auto test = [&](const std::wstring& list, bool secure) {
    return list.empty() ? ProxyServer() : TestProxyList(online_, owner_, list, secure);
  };
  const std::optional<ProxyServer> http = test(http_list, /*secure=*/false);
  if (!http) return false;
  const std::optional<ProxyServer> https = test(https_list, /*secure=*/true);
  if (!https) return false;
  Propose(Describe(*http, L"[HTTP]", /*last_line=*/false) +
              Describe(*https, L"[HTTPS]", /*last_line=*/true),
          {.use_proxy = true, .same_proxy = false, .http = *http, .https = *https});
  return true;
}

void vxIEProxyAnalyzer::Propose(const std::wstring& finding, const ProxyConfiguration& proposal) {
  if (MessageBoxW(owner_, Format(kProposal, finding).c_str(), kCaption,
                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    result_ = proposal;
  }
}

void vxIEProxyAnalyzer::Refuse(const wchar_t* reason) const {
  MessageBoxW(owner_, Format(kRefusal, reason).c_str(), kCaption, MB_OK | MB_ICONERROR);
}

}  // namespace vtdb
