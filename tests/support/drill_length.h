#pragma once

#include <cstdlib>
#include <string_view>

namespace vtdb::test {

// `make test` runs a few rounds of each drill. `make drills` sets VTDB_FULL_DRILLS=1 for them all.
inline int DrillRounds(int few, int full) {
  const char* const setting = std::getenv("VTDB_FULL_DRILLS");
  return setting && std::string_view(setting) == "1" ? full : few;
}

}  // namespace vtdb::test
