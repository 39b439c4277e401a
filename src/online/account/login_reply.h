#pragma once

// Needs no Windows.

#include <string>
#include <string_view>

namespace vtdb {

struct LoginReply {
  std::wstring ticket;
  std::wstring session_id;
};

// What the reply does not hold is empty, as both are when it is not the service's XML at all.
LoginReply ParseLoginReply(std::string_view reply);

}  // namespace vtdb
