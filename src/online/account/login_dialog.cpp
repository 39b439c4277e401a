#include "online/account/login_dialog.h"

#include "account_ids.h"
#include "online/account/messages.h"
#include "online/account/saved_login.h"
#include "online/account/service_addresses.h"
#include "platform/dialog.h"
#include "platform/dialog_picture.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "product/string_table.h"

namespace vtdb {
namespace {

constexpr wchar_t kForgottenPasswordPage[] = L"/partvault/key_id.html";
constexpr COLORREF kLinkColor = RGB(0, 0, 255);
constexpr DialogPicture::Layout kBannerLayout{
    .corner = DialogPicture::Corner::kTopLeft, .margin = 10, .design_units = {7, 12}};

// Makes the two labels that lead to web pages look like links.
class vxLoginDialog : public Dialog {
 protected:
  vxLoginDialog() : Dialog(IDD_LOGIN) {}

  void OnInitDialog() override {
    LOGFONTW label{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(IDC_LOGIN_REGISTER), WM_GETFONT, 0, 0)),
               sizeof label, &label);
    LOGFONTW link{.lfHeight = label.lfHeight, .lfUnderline = TRUE, .lfCharSet = DEFAULT_CHARSET};
    CopyToBuffer(L"ＭＳ Ｐゴシック", link.lfFaceName, LF_FACESIZE);
    link_font_.reset(CreateFontIndirectW(&link));
    for (const int id : {IDC_LOGIN_REGISTER, IDC_LOGIN_FORGOTTEN}) {
      SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(link_font_.get()), FALSE);
    }
  }

  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != WM_CTLCOLORSTATIC) return FALSE;
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
    if (id != IDC_LOGIN_REGISTER && id != IDC_LOGIN_FORGOTTEN) return FALSE;
    const auto device = reinterpret_cast<HDC>(wparam);
    SetTextColor(device, kLinkColor);
    SetBkMode(device, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
  }

 private:
  Owned<HFONT, DeleteObject> link_font_;
};

int BannerId(const CProductSettingEx& settings) {
  const bool loaded = settings.load_state == CProductSettingEx::LoadState::kLoaded;
  return loaded ? IDP_LOGIN_BANNER : IDP_LOGIN_BANNER_PLAIN;
}

class vxPVLoginDialog final : public vxLoginDialog {
 public:
  vxPVLoginDialog(const Product& product, const SystemServices& system, vxPVAccess& access)
      : product_(product),
        system_(system),
        access_(access),
        banner_(BannerId(product.settings), kBannerLayout) {}

 private:
  void OnInitDialog() override {
    vxLoginDialog::OnInitDialog();
    SetItemText(IDC_LOGIN_REGISTER, LoadText(IDS_MEMBER_REGISTRATION));
    SetItemText(IDC_LOGIN_FORGOTTEN, LoadText(IDS_FORGOTTEN_PASSWORD));
    if (product_.settings.IsBeta()) {
      EnableItems({IDC_LOGIN_EMAIL, IDC_LOGIN_PASSWORD, IDC_LOGIN_REMEMBER, IDOK}, false);
      ShowItems({IDC_LOGIN_FORGOTTEN, IDC_LOGIN_NEW_USER, IDC_LOGIN_REGISTER}, false);
      ShowItems({IDC_LOGIN_BETA_NOTE}, true);
    }
    LoadSavedLogin();
  }

  void LoadSavedLogin() {
    const SavedLogin saved = ReadSavedLogin(product_);
    SetItemText(IDC_LOGIN_EMAIL, saved.credentials.email);
    if (saved.remember_password) SetItemText(IDC_LOGIN_PASSWORD, saved.credentials.password);
    SetChecked(IDC_LOGIN_REMEMBER, saved.remember_password);
  }

  void OnPaint(HDC device) override { banner_.Draw(window(), device); }

  void OnClick(int id) override {
    const CProductSettingEx& settings = product_.settings;
    if (id == IDC_LOGIN_REGISTER) {
      OpenLink(system_, settings, settings.link_pv_address, window());
    } else if (id == IDC_LOGIN_FORGOTTEN) {
      OpenLink(system_, settings,
               SecureAddress(settings.online, settings.online.web_host, kForgottenPasswordPage),
               window());
    }
  }

  void OnOK() override {
    const LoginCredentials credentials{ItemText(IDC_LOGIN_EMAIL), ItemText(IDC_LOGIN_PASSWORD)};
    if (!LoginOrExplain(access_, credentials, window())) return SelectItemText(IDC_LOGIN_PASSWORD);
    if (!SaveLogin(product_, credentials, IsChecked(IDC_LOGIN_REMEMBER))) {
      ShowError(window(), IDS_PASSWORD_NOT_SAVED);
    }
    End(IDOK);
  }

  const Product& product_;
  const SystemServices& system_;
  vxPVAccess& access_;
  const DialogPicture banner_;
};

}  // namespace

bool LoginOrExplain(vxPVAccess& access, const LoginCredentials& credentials, HWND owner) {
  vxPVAccessAgent* const agent = access.GetPVAccess();
  if (agent && agent->Login(credentials)) return true;
  const bool offline = agent && agent->GetErrorCode() == PVLoginError::kNoConnection;
  ShowError(owner, offline ? IDS_NO_CONNECTION : IDS_LOGIN_FAILED);
  return false;
}

bool ShowLoginDialog(const Product& product, const SystemServices& system, vxPVAccess& access,
                     HWND owner) {
  return vxPVLoginDialog(product, system, access).DoModal(owner) == IDOK;
}

}  // namespace vtdb
