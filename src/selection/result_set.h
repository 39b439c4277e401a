#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/thread.h"
#include "product/log.h"
#include "selection/result_loader.h"
#include "selection/thumbnails.h"

namespace vtdb {

// The result of the last selection, with the thread that loads it. For the host's thread only, and
// only while GDI+ runs. No call dispatches messages.
//
// A reader clamps its index to the result and waits for the row, about 2.5 seconds at most.
class ResultSet {
 public:
  static constexpr int kNoSelectionId = -1;

  // `log` belongs to the module.
  explicit ResultSet(Log& log) : log_(log) {}
  ~ResultSet() { Terminate(); }

  // Stops the loader and frees the result before it returns.
  void Terminate();

  // Stops the loader. One that takes more than three seconds is logged and left to end by itself;
  // the result is then false, and the rows that it has stored stay readable.
  bool WaitThread(int new_id);
  // Empties the result, and returns the old rows for Dispose(). Needs the loader stopped.
  std::shared_ptr<vxPartNameArray2> DeleteAll();
  // Frees many rows on a thread of its own, and few at once.
  void Dispose(std::shared_ptr<vxPartNameArray2> rows);
  // These two give an empty result its rows.
  void Load(std::unique_ptr<RowSource> source, int id);
  void LoadNow(RowSource& source);

  // No value when the result is empty or the row does not come in time. The row's texts are good
  // until the result is replaced.
  std::optional<PARTNAME2> GetAt(int index);
  // The same wait, for the row's cloud id.
  std::optional<std::wstring> WaitForCloudId(int index);
  // Lives until the result is replaced; null when there is none.
  Bitmap* GetThumbnail(int index);
  // The row of the file at `path`, which is full or relative to the common data folder, or -1.
  // Waits for all rows.
  int GetIndex(std::wstring_view path, std::wstring_view common_data_path);

  // Does not wait: an index outside the result, or a row that is not loaded yet, is left alone.
  void SetFileExist(int index, bool file_exist) { results_->SetFileExist(index, file_exist); }

 private:
  // The pause that a reader makes for the `count`th time.
  void Pause(int index, int count);
  bool IsAborting() const { return loader_block_ && loader_block_->abort; }

  Log& log_;
  Thumbnails thumbnails_;
  const std::shared_ptr<vxPartNameArray2> no_rows_ = std::make_shared<vxPartNameArray2>(0);
  std::shared_ptr<vxPartNameArray2> results_ = no_rows_;  // never null
  std::shared_ptr<LoaderParam> loader_block_;             // set together with loader_thread_
  std::optional<Thread> loader_thread_;
  std::optional<Thread> freeing_thread_;
};

}  // namespace vtdb
