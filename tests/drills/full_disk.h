#pragma once

#include <cstdint>

#include "support/import_patch.h"

namespace vtdb::test {

// For one scope, the loaded DLL's files can grow by `room` bytes in all, and then meet
// ERROR_DISK_FULL. As on a real disk, what a file holds already can still be overwritten, so a
// small transaction may succeed after a large one has failed. Space that is freed does not come
// back. There is one FullDisk at a time.
class FullDisk {
 public:
  explicit FullDisk(std::int64_t room);

  std::int64_t used() const;
  bool refused_a_write() const;

 private:
  const ImportPatch patches_[3];
};

}  // namespace vtdb::test
