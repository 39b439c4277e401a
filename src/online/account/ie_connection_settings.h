#pragma once

// The browser's connection settings, from the record that Windows keeps them in. Needs no Windows.

#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace vtdb {

struct vxIEConnectionSettings {
  bool automatic_detection = false;
  bool configuration_script = false;
  bool manual_proxy = false;
  bool per_protocol = false;  // otherwise http_proxy serves all protocols
  std::wstring http_proxy;
  std::wstring https_proxy;
  std::wstring script_address;
  std::wstring bypass_list;
};

// `decode` converts the record's narrow texts. A record that is cut short gives no settings at all.
vxIEConnectionSettings ParseConnectionSettings(ByteView record,
                                               std::wstring (*decode)(std::string_view));

// Whether an entry of the bypass list exempts a host. The entry is a regular expression that is
// searched for in the host; a leading '*' stands for the host's first character. One that is empty,
// invalid or too intricate to evaluate quickly matches nothing.
bool MatchBypassEntry(std::wstring_view host, std::wstring_view entry);

}  // namespace vtdb
