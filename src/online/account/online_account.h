#pragma once

#include <optional>
#include <string>

#include "online/account/pv_access.h"
#include "product/host_context.h"

namespace vtdb {

// The user's account with the online parts service: the saved login and the session together. For
// the host's thread only. Once access() has been released, every login fails.
class OnlineAccount {
 public:
  OnlineAccount(const Product& product, const HostContext& host, const SystemServices& system)
      : product_(product), host_(host), system_(system), access_(product, system) {}

  vxPVAccess& access() { return access_; }

  // Silently while the user is marked as logged in, otherwise through the login dialog. A silent
  // login that fails is explained, and logs the user out.
  bool Login();

  // The e-mail address of the user who is logged in. A session that is missing or has run out is
  // renewed with the saved login, without any message.
  std::optional<std::wstring> GetLoginStatus();

  // No value unless the user is marked as logged in. The session is neither tested nor renewed.
  std::optional<Download> GetDownloadURL(const std::wstring& cloud_id);

  // The result of the cloud materials dialog, or 0 for a user who is logged in and needs none.
  int ShowPVLoginInfoDialog();

 private:
  const Product& product_;
  const HostContext& host_;
  const SystemServices& system_;
  vxPVAccess access_;
};

}  // namespace vtdb
