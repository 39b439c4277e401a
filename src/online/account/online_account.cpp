#include "online/account/online_account.h"

#include "online/account/account_dialogs.h"
#include "online/account/login_dialog.h"
#include "online/account/saved_login.h"

namespace vtdb {

bool OnlineAccount::Login() {
  const SavedLogin saved = ReadSavedLogin(product_);
  if (!saved.logged_in) return ShowLoginDialog(product_, system_, access_, host_.owner_window);
  if (LoginOrExplain(access_, saved.credentials, host_.owner_window)) return true;
  Logout(product_);
  return false;
}

std::optional<std::wstring> OnlineAccount::GetLoginStatus() {
  const SavedLogin saved = ReadSavedLogin(product_);
  vxPVAccessAgent* const agent = access_.GetPVAccess();
  if (!saved.logged_in || !agent) return {};
  if (!agent->IsLoginValid() && !agent->Login(saved.credentials)) return {};
  return saved.credentials.email;
}

std::optional<Download> OnlineAccount::GetDownloadURL(const std::wstring& cloud_id) {
  const vxPVAccessAgent* const agent = access_.GetPVAccess();
  if (!agent || !ReadSavedLogin(product_).logged_in) return {};
  return agent->GetDownloadURL(cloud_id);
}

int OnlineAccount::ShowPVLoginInfoDialog() {
  if (GetLoginStatus()) return 0;
  return ShowCloudMaterialsDialog(host_.owner_window, [this] { Login(); });
}

}  // namespace vtdb
