#include "online/account/credential_dialogs.h"

#include "account_ids.h"
#include "online/account/messages.h"
#include "online/account/stored_credential.h"
#include "platform/dialog.h"
#include "platform/format.h"

namespace vtdb {
namespace {

constexpr wchar_t kExplanation[] =
    L"「%s」のページを表示する際に、パスワードを入力されていませんか。\r\n"
    L"Internet Explorerを起動時に入力されている「ユーザー名」と「パスワード」\r\n"
    L"を入力してください。";

class CredentialDialog : public Dialog {
 public:
  using Dialog::Dialog;

  std::optional<ProxyCredentials> Ask(HWND owner) {
    DoModal(owner);
    return entered_;
  }

 private:
  // A limit on the boxes would cut a pasted password where nobody can see it.
  void OnOK() override {
    for (const int id : {IDC_CREDENTIAL_USER, IDC_CREDENTIAL_PASSWORD}) {
      if (CanStoreProxyCredential(ItemText(id))) continue;
      ShowError(window(), IDS_CREDENTIAL_REFUSED);
      return SelectItemText(id);
    }
    entered_ = {ItemText(IDC_CREDENTIAL_USER), ItemText(IDC_CREDENTIAL_PASSWORD)};
    End(IDOK);
  }

  std::optional<ProxyCredentials> entered_;
};

// Its box "Remember ID and password" stays hidden: the proxy settings always store them.
class vxProxyUser final : public CredentialDialog {
 public:
  explicit vxProxyUser(const ProxyCredentials& present)
      : CredentialDialog(IDD_PROXY_USER), present_(present) {}

 private:
  void OnInitDialog() override {
    SetItemText(IDC_CREDENTIAL_USER, present_.user);
    SetItemText(IDC_CREDENTIAL_PASSWORD, present_.password);
  }

  const ProxyCredentials& present_;
};

class vxProxyPassword final : public CredentialDialog {
 public:
  explicit vxProxyPassword(bool secure) : CredentialDialog(IDD_PROXY_PASSWORD), secure_(secure) {}

 private:
  void OnInitDialog() override {
    SetWindowTextW(window(), kProxyPromptCaption);
    SetItemText(IDC_CREDENTIAL_EXPLANATION,
                Format(kExplanation, secure_ ? L"https://" : L"http://"));
  }

  const bool secure_;
};

}  // namespace

std::optional<ProxyCredentials> EditProxyCredentials(HWND owner, const ProxyCredentials& present) {
  return vxProxyUser(present).Ask(owner);
}

std::optional<ProxyCredentials> AskForProxyCredentials(HWND owner, bool secure) {
  return vxProxyPassword(secure).Ask(owner);
}

}  // namespace vtdb
