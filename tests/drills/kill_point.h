#pragma once

#include <functional>

#include "support/import_patch.h"

namespace vtdb::test {

// For one scope, numbers the loaded DLL's changes to files and to the registry from 0, and calls
// `reached` at one of them: half way through a write or a copy, and before any other change. Unlike
// a time, such a number means the same moment of a job on every machine. There is one KillPoint at
// a time.
class KillPoint {
 public:
  KillPoint(int change, std::function<void()> reached);
  // Only counts.
  KillPoint() : KillPoint(-1, nullptr) {}

  int changes_so_far() const;

 private:
  const ImportPatch patches_[7];
};

}  // namespace vtdb::test
