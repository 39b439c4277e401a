#pragma once

// The lists of proxies that the browser's settings and proxy scripts give. Needs no Windows.

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

// A ';' ends an entry unless the entry begins with it.
std::vector<std::wstring> SplitProxyList(std::wstring_view list);

struct ProxyEntry {
  std::wstring host;
  int port = 0;
};

// An entry that names no port has `standard_port`.
ProxyEntry ParseProxyEntry(std::wstring_view entry, int standard_port);

}  // namespace vtdb
