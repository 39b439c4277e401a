#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "product/log.h"
#include "selection/result_array.h"

namespace vtdb {

// How far a loader has come with its row. The numbers appear in the log when it does not stop, and
// keep the meanings that readers of the log know.
enum class LoaderStep {
  kStarting = 0,
  kRowStarted = 1,
  kFolderPathBuilt = 2,
  kFullPathBuilt = 3,
  kExistenceTested = 4,
  kThumbnailRead = 5,
  kRowComplete = 6,
  kRowStored = 7,
  kMovingToNextRow = 8,
  kMovedToNextRow = 9,
  kEnding = 10,
  kEnded = 11,
};

// The counted rows of a selection. It is made on the host's thread, then used and destroyed on the
// loader's, which may outlive the library object: it may refer to the module's state only.
class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual int count() const = 0;
  // Fetches the row that Read() is to read next. Throws when the catalogue cannot be read.
  virtual void MoveTo(int /*index*/) {}
  // The row at `index`, which MoveTo() has fetched; no value for a row that is dropped. `step` goes
  // from kRowStarted to kThumbnailRead. Throws when the catalogue cannot be read.
  virtual std::optional<PARTNAME2> Read(int index, RowStorage& storage,
                                        std::atomic<LoaderStep>& step) = 0;
};

// What a loader thread shares with the host's thread.
struct LoaderParam {
  const int id;  // the host's number for the selection, or -1
  const std::shared_ptr<vxPartNameArray2> results;
  std::unique_ptr<RowSource> source;  // the loader's alone
  std::atomic<bool> abort = false;
  std::atomic<int> loop = 0;
  std::atomic<LoaderStep> step = LoaderStep::kStarting;
};

// Stores the source's rows until they end, it is told to stop or a read fails, which is logged.
void ResultLoaderProc(LoaderParam& param, Log& log);

}  // namespace vtdb
