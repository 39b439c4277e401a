#include "selection/result_array.h"

#include <algorithm>

namespace vtdb {
namespace {

// A host that reads row after row is faster than the loader, and waking it for each would halve the
// loader's speed. So far down the result the loader first gets a little ahead.
int LoaderLead(int index) { return std::min(index / 16, 256); }

}  // namespace

vxPartNameArray2::vxPartNameArray2(int expected_count) : row_count_(expected_count) {
  rows_.reserve(expected_count);
}

void vxPartNameArray2::SetAtLoaded(const PARTNAME2& row) {
  std::unique_lock lock(mutex_);
  if (orphaned_) return;
  rows_.push_back(row);
  if (awaited_index_ < 0 || IsPending(awaited_index_)) return;
  awaited_index_ = -1;
  lock.unlock();
  changed_.NotifyAll();
}

void vxPartNameArray2::Finish() {
  const std::lock_guard lock(mutex_);
  if (orphaned_) return;
  row_count_ = loaded();
  changed_.NotifyAll();
}

void vxPartNameArray2::Orphan() {
  const std::lock_guard lock(mutex_);
  orphaned_ = true;
}

vxPartNameArray2::Lookup vxPartNameArray2::Find(int index) const {
  const std::lock_guard lock(mutex_);
  if (row_count_ == 0) return {};
  index = std::clamp(index, 0, row_count_ - 1);
  if (index >= loaded()) return {index};
  return {index, rows_[index]};
}

void vxPartNameArray2::WaitFor(int index, DWORD milliseconds) {
  index = std::max(index, 0);
  const DWORD start = GetTickCount();
  const std::lock_guard lock(mutex_);
  for (DWORD waited = 0; IsPending(index) && waited < milliseconds;
       waited = GetTickCount() - start) {
    awaited_index_ = std::min(index, row_count_ - 1) + LoaderLead(index);
    if (!changed_.Wait(mutex_, milliseconds - waited)) break;
  }
}

void vxPartNameArray2::SetFileExist(int index, bool file_exist) {
  const std::lock_guard lock(mutex_);
  if (index >= 0 && index < loaded()) rows_[index].file_exist = file_exist;
}

}  // namespace vtdb
