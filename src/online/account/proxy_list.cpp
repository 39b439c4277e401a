#include "online/account/proxy_list.h"

#include "platform/text.h"

namespace vtdb {

std::vector<std::wstring> SplitProxyList(std::wstring_view list) {
  std::vector<std::wstring> entries;
  while (!list.empty()) {
    const size_t end = list.starts_with(L';') ? list.npos : list.find(L';');
    entries.emplace_back(list.substr(0, end));
    list = end == list.npos ? L"" : list.substr(end + 1);
  }
  return entries;
}

ProxyEntry ParseProxyEntry(std::wstring_view entry, int standard_port) {
  // A colon before "//" or "]" belongs to a scheme or an IPv6 address.
  const size_t colon = entry.find_last_of(L":/]");
  if (colon == entry.npos || colon == 0 || entry[colon] != L':') {
    return {std::wstring(entry), standard_port};
  }
  return {std::wstring(entry.substr(0, colon)), ParseLeadingInt(entry.substr(colon + 1))};
}

}  // namespace vtdb
