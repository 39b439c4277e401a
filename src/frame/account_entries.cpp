// The entry points of the online account and of the connection settings.

#include "frame/guard.h"
#include "online/account/account_dialogs.h"
#include "online/account/online_update_reg.h"
#include "online/account/proxy_dialog.h"
#include "online/account/proxy_settings.h"
#include "online/account/saved_login.h"
#include "platform/text.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

constexpr int kProxyTextLength = 512;

const Product& TheProduct() { return TheApp().state().product; }

}  // namespace

int __stdcall VTDB_Login(int reserved) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) { return reserved == 0 && lib.account().Login(); });
}

int __stdcall VTDB_Logout(int reserved) {
  return Guarded(0, [&] {
    const std::shared_ptr<CVTDB_Lib> lib = TheApp().library();
    const bool confirmed =
        lib ? ShowAccountInfoDialog(lib->host().owner_window, lib->account().GetLoginStatus())
            : ShowAccountInfoDialog(nullptr, {});
    return confirmed && reserved == 0 && Logout(TheProduct());
  });
}

int __stdcall VTDB_GetLoginStatus(int reserved, int* logged_in, wchar_t* email, int email_length) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    if (reserved != 0) return 0;
    const std::optional<std::wstring> user = lib.account().GetLoginStatus();
    if (logged_in) *logged_in = user.has_value();
    CopyToBuffer(user.value_or(L""), email, email_length);
    return 1;
  });
}

int __stdcall VTDB_GetDownloadURL(int index, wchar_t* url, wchar_t* zip_name) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const std::optional<std::wstring> cloud_id = lib.results().WaitForCloudId(index);
    const auto download = cloud_id ? lib.account().GetDownloadURL(*cloud_id) : std::nullopt;
    if (!download || download->url.size() >= MAX_PATH) return 0;
    CopyToBuffer(download->url, url, MAX_PATH);
    CopyToBuffer(download->zip_name, zip_name, MAX_PATH);
    return 1;
  });
}

int __stdcall VTDB_ShowPVLoginInfoDialog() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return lib.account().ShowPVLoginInfoDialog(); });
}

int __stdcall VTDB_DVProxyData(int secure, wchar_t* address, wchar_t* user, wchar_t* password) {
  return Guarded(0, [&] {
    const ProxyRoute route = DVProxyData(TheProduct(), secure != 0);
    if (!route.address) return 0;
    CopyToBuffer(*route.address, address, kProxyTextLength);
    CopyToBuffer(route.credentials.user, user, kProxyTextLength);
    CopyToBuffer(route.credentials.password, password, kProxyTextLength);
    return 1;
  });
}

int __stdcall VTDB_DVProxySetEx() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return DVProxySetEx(TheProduct(), lib.system()); });
}

int __stdcall VTDB_GetDVOnlineUpdateState(int* mode, int* interval) {
  return Guarded(0, [&] {
    if (const auto check = vxOnlineUpdateReg(TheProduct().settings).ReadUpdateCheck()) {
      if (mode) *mode = check->mode;
      if (interval) *interval = check->interval;
    }
    return 1;
  });
}

int __stdcall VTDB_SetDVOnlineUpdateState(int mode, int interval) {
  return Guarded(0, [&] {
    vxOnlineUpdateReg(TheProduct().settings).WriteUpdateCheck({mode, interval});
    return 1;
  });
}
