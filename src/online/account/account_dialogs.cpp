#include "online/account/account_dialogs.h"

#include "account_ids.h"
#include "platform/dialog.h"
#include "platform/dialog_picture.h"
#include "resource_ids.h"

namespace vtdb {
namespace {

constexpr DialogPicture::Layout kCloudLayout{
    .corner = DialogPicture::Corner::kTopLeft, .margin = 10, .design_units = {6, 13}};

class AccountInfoDialog final : public Dialog {
 public:
  explicit AccountInfoDialog(const std::optional<std::wstring>& email)
      : Dialog(IDD_ACCOUNT_INFO), email_(email) {}

 private:
  void OnInitDialog() override {
    if (email_) SetItemText(IDC_ACCOUNT_EMAIL, *email_);
  }

  const std::optional<std::wstring>& email_;
};

class CloudMaterialsDialog final : public Dialog {
 public:
  explicit CloudMaterialsDialog(const std::function<void()>& log_in)
      : Dialog(IDD_CLOUD_MATERIALS), log_in_(log_in) {}

 private:
  void OnPaint(HDC device) override { picture_.Draw(window(), device); }

  void OnClick(int id) override {
    if (id != IDC_ABOUT_LOGIN) return;
    ShowWindow(window(), SW_HIDE);
    log_in_();
    End(IDC_ABOUT_LOGIN);
  }

  const std::function<void()>& log_in_;
  const DialogPicture picture_{IDP_CLOUD_MATERIALS, kCloudLayout};
};

}  // namespace

bool ShowAccountInfoDialog(HWND owner, const std::optional<std::wstring>& email) {
  return AccountInfoDialog(email).DoModal(owner) == IDOK;
}

int ShowCloudMaterialsDialog(HWND owner, const std::function<void()>& log_in) {
  return CloudMaterialsDialog(log_in).DoModal(owner);
}

}  // namespace vtdb
