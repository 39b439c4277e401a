#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace vtdb {

// Shows who is logged in, if anybody is. True when the user chooses to log out.
bool ShowAccountInfoDialog(HWND owner, const std::optional<std::wstring>& email);

// Explains that cloud materials need a login, and returns the id of the button that closed it.
// `log_in` runs for IDC_ABOUT_LOGIN. GDI+ must be running.
int ShowCloudMaterialsDialog(HWND owner, const std::function<void()>& log_in);

}  // namespace vtdb
