#pragma once

// Automatic proxy configuration through WinHTTP, whose header cannot share a file with WinINet's.

#include <optional>
#include <string>
#include <vector>

#include "online/account/system_services.h"

namespace vtdb {

// Asks the local network: call it through SystemServices.
std::wstring DiscoverProxyScript(SystemServices::Discovery method);

// What the script says for each address: proxies joined by ';', or an empty text for a direct
// connection. No value when it cannot be fetched, or fails for one of them.
std::optional<std::vector<std::wstring>> GetProxyForUrl(const std::wstring& script,
                                                        const std::vector<std::wstring>& addresses);

}  // namespace vtdb
