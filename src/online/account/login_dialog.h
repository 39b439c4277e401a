#pragma once

#include <windows.h>

#include "online/account/pv_access.h"

namespace vtdb {

// Logs in, or tells the user in a message box why that has failed.
bool LoginOrExplain(vxPVAccess& access, const LoginCredentials& credentials, HWND owner);

// Asks for credentials until a login succeeds, which is then saved, or the user cancels. GDI+ must
// be running.
bool ShowLoginDialog(const Product& product, const SystemServices& system, vxPVAccess& access,
                     HWND owner);

}  // namespace vtdb
