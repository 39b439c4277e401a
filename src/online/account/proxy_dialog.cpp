#include "online/account/proxy_dialog.h"

#include "account_ids.h"
#include "online/account/credential_dialogs.h"
#include "online/account/ie_proxy_analyzer.h"
#include "online/account/messages.h"
#include "online/account/service_addresses.h"
#include "online/account/suite_proxies.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/text.h"
#include "product/registry.h"

namespace vtdb {
namespace {

class vxRasControlEx final : public Dialog {
 public:
  vxRasControlEx(const Product& product, const SystemServices& system)
      : Dialog(IDD_PROXY_SETTINGS), product_(product), system_(system) {}

 private:
  // One protocol's line of the dialog. Its credentials are never on show.
  struct Line {
    int host_id;
    int port_id;
    ProxyCredentials credentials;
  };

  void OnInitDialog() override {
    const std::wstring key_path = ProxyKeyPath(product_);
    if (!CreateRegSubKey(HKEY_CURRENT_USER, key_path)) {
      ShowApplicationMessage(product_.settings, window(),
                             L"レジストリ作成に失敗しました。(DVProxy)");
    }
    if (!OpenRegKeyForRead(HKEY_CURRENT_USER, key_path)) return;
    const ProxyConfiguration stored = ProxyConfiguration::Load(product_);
    Fill(http_, stored.http);
    Fill(https_, stored.https);
    SetChecked(IDC_PROXY_SAME, stored.same_proxy);
    ChooseMode(stored.use_proxy);
  }

  void OnClick(int id) override {
    switch (id) {
      case IDC_PROXY_USE_BROWSER:
      case IDC_PROXY_USE_OWN:
        if (IsChecked(id)) ChooseMode(id == IDC_PROXY_USE_OWN);
        break;
      case IDC_PROXY_SAME:
        EnableSecureLine(!IsChecked(IDC_PROXY_SAME));
        break;
      case IDC_PROXY_INTERNET_OPTIONS:
        system_.ShellOpen(nullptr, L"control.exe", L"inetcpl.cpl,,4", SW_SHOWNOACTIVATE);
        break;
      case IDC_PROXY_HTTP_SETUP:
        EditCredentials(http_);
        break;
      case IDC_PROXY_HTTPS_SETUP:
        EditCredentials(https_);
        break;
      case IDC_PROXY_DETECT:
        TakeBrowserSettings();
        break;
    }
  }

  void OnOK() override {
    SaveForWholeSuite(product_, {.use_proxy = IsChecked(IDC_PROXY_USE_OWN),
                                 .same_proxy = IsChecked(IDC_PROXY_SAME),
                                 .http = Read(http_),
                                 .https = Read(https_)});
    End(IDOK);
  }

  void TakeBrowserSettings() {
    const OnlineSettings& online = product_.settings.online;
    vxIEProxyAnalyzer analyzer(online, system_, window());
    analyzer.AnalyzeIESettings(ServiceAddresses(online));
    const std::optional<ProxyConfiguration>& proposal = analyzer.GetResult();
    if (!proposal) return;
    if (proposal->use_proxy) {
      SetChecked(IDC_PROXY_SAME, proposal->same_proxy);
      Fill(http_, proposal->http);
      if (!proposal->same_proxy) Fill(https_, proposal->https);
    }
    ChooseMode(proposal->use_proxy);
  }

  void ChooseMode(bool own_proxy) {
    SetChecked(IDC_PROXY_USE_BROWSER, !own_proxy);
    SetChecked(IDC_PROXY_USE_OWN, own_proxy);
    EnableItems({IDC_PROXY_INTERNET_OPTIONS}, !own_proxy);
    EnableItems({IDC_PROXY_ADDRESS_HEADING, IDC_PROXY_PORT_HEADING, IDC_PROXY_SETUP_HEADING,
                 IDC_PROXY_HTTP_LABEL, IDC_PROXY_HTTP_HOST, IDC_PROXY_HTTP_COLON,
                 IDC_PROXY_HTTP_PORT, IDC_PROXY_HTTP_SETUP, IDC_PROXY_SAME},
                own_proxy);
    EnableSecureLine(own_proxy && !IsChecked(IDC_PROXY_SAME));
  }

  void EnableSecureLine(bool enable) {
    EnableItems({IDC_PROXY_HTTPS_LABEL, IDC_PROXY_HTTPS_HOST, IDC_PROXY_HTTPS_COLON,
                 IDC_PROXY_HTTPS_PORT, IDC_PROXY_HTTPS_SETUP},
                enable);
  }

  void EditCredentials(Line& line) {
    line.credentials = EditProxyCredentials(window(), line.credentials).value_or(line.credentials);
  }

  void Fill(Line& line, const ProxyServer& server) {
    SetItemText(line.host_id, server.host);
    SetItemText(line.port_id, server.port != 0 ? Format(L"%d", server.port) : L"");
    line.credentials = server.credentials;
  }

  ProxyServer Read(const Line& line) const {
    return {ItemText(line.host_id), ParseLeadingInt(ItemText(line.port_id)), line.credentials};
  }

  const Product& product_;
  const SystemServices& system_;
  Line http_{IDC_PROXY_HTTP_HOST, IDC_PROXY_HTTP_PORT};
  Line https_{IDC_PROXY_HTTPS_HOST, IDC_PROXY_HTTPS_PORT};
};

}  // namespace

int DVProxySetEx(const Product& product, const SystemServices& system) {
  return vxRasControlEx(product, system).DoModal(nullptr);
}

}  // namespace vtdb
