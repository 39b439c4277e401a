#pragma once

// The two dialogs that ask for a proxy's user and password. Neither gives a value when cancelled,
// nor accepts one that could not be stored.

#include <windows.h>

#include <optional>

#include "platform/http.h"

namespace vtdb {

inline constexpr wchar_t kProxyPromptCaption[] = L"Lumivane 設定";

// For the proxy settings: starts from the present credentials.
std::optional<ProxyCredentials> EditProxyCredentials(HWND owner, const ProxyCredentials& present);

// For the connection test, when a proxy has turned an HTTPS (`secure`) or plain request down.
std::optional<ProxyCredentials> AskForProxyCredentials(HWND owner, bool secure);

}  // namespace vtdb
