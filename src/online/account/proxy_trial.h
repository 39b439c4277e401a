#pragma once

// The connection test: does a proxy really lead to the service?

#include <windows.h>

#include <optional>
#include <string_view>

#include "online/account/proxy_settings.h"

namespace vtdb {

// The first proxy of a list, joined by ';', through which the login host's test page arrives by
// HTTPS (`secure`) or plain HTTP. When one demands credentials, the user is asked for them until
// they work or the user gives that proxy up.
std::optional<ProxyServer> TestProxyList(const OnlineSettings& online, HWND owner,
                                         std::wstring_view list, bool secure);

}  // namespace vtdb
