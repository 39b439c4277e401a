#pragma once

#include <optional>
#include <vector>

#include "platform/locks.h"
#include "selection/result_row.h"

namespace vtdb {

// The rows of one selection: its loader stores them in order while the host's thread reads them.
// Both own it, and no later selection uses it, so a loader that is late can disturb nothing.
//
// A reader's index is clamped to the row count, which is provisional until the loader has finished.
class vxPartNameArray2 {
 public:
  explicit vxPartNameArray2(int expected_count);

  // For the loader.
  RowStorage& storage() { return storage_; }
  void SetAtLoaded(const PARTNAME2& row);
  // Makes the rows stored so far the whole result.
  void Finish();

  // From now on the loader's calls change nothing.
  void Orphan();

  struct Lookup {
    int index = -1;                // clamped; -1 when the result is empty
    std::optional<PARTNAME2> row;  // none while it is not stored

    bool pending() const { return index >= 0 && !row; }
  };

  Lookup Find(int index) const;
  // Returns soon after Find(index) has ceased to be pending, or when the time is up.
  void WaitFor(int index, DWORD milliseconds);

  // A row that is not stored is left alone.
  void SetFileExist(int index, bool file_exist);

 private:
  // These need mutex_.
  int loaded() const { return static_cast<int>(rows_.size()); }
  bool IsPending(int index) const { return loaded() < row_count_ && loaded() <= index; }

  RowStorage storage_;
  mutable Mutex mutex_;
  ConditionVariable changed_;
  std::vector<PARTNAME2> rows_;  // guarded by mutex_, like all below
  int row_count_;
  int awaited_index_ = -1;  // waking the reader for the rows before this one would be in vain
  bool orphaned_ = false;
};

}  // namespace vtdb
