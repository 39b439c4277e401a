#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/text.h"

namespace vtdb::test {

// The browser's connection settings.
struct Browser {
  static constexpr unsigned kManual = 2, kScript = 4, kDetect = 8;

  // As Windows stores them.
  Bytes Record() const {
    Bytes record;
    const auto add_number = [&](size_t number) {
      for (int shift = 0; shift < 32; shift += 8) record.push_back(number >> shift & 0xFF);
    };
    for (const unsigned number : {0x46u, 7u, flags | 1}) add_number(number);
    for (const std::string& text : {ToUtf8(proxies), ToUtf8(bypass_list), ToUtf8(script)}) {
      add_number(text.size());
      record.insert(record.end(), text.begin(), text.end());
    }
    return record;
  }

  unsigned flags = 0;
  std::wstring proxies;
  std::wstring bypass_list;
  std::wstring script;
};

}  // namespace vtdb::test
