#include "selection/result_set.h"

#include <climits>
#include <utility>

#include "platform/canonical_path.h"
#include "platform/format.h"
#include "platform/system_text.h"

namespace vtdb {
namespace {

constexpr DWORD kLoaderStopMs = 3000;
constexpr int kMostPauses = 50;
constexpr int kLastRow = INT_MAX;
// Freeing fewer rows takes less time than starting a thread.
constexpr int kLargeResult = 2000;

bool HasPath(const PARTNAME2& row, std::wstring_view path) {
  const size_t split = row.folder_path.size();
  return path.size() == split + row.file_name.size() &&
         EqualsIgnoreCase(path.substr(split), row.file_name) &&
         EqualsIgnoreCase(path.substr(0, split), row.folder_path);
}

}  // namespace

void ResultSet::Terminate() {
  WaitThread(kNoSelectionId);
  DeleteAll();
  Dispose(no_rows_);  // waits for earlier rows that are still being freed
}

bool ResultSet::WaitThread(int new_id) {
  if (!loader_thread_) return true;
  loader_block_->abort = true;
  bool ended = loader_thread_->Wait(0);
  if (!ended) {
    loader_thread_->SetPriority(THREAD_PRIORITY_ABOVE_NORMAL);
    ended = loader_thread_->Wait(kLoaderStopMs);
  }
  loader_thread_.reset();
  const auto block = std::exchange(loader_block_, nullptr);
  if (ended) return true;

  results_->Orphan();
  log_.WriteLog(
      Format(L"CVTDB_Lib::WaitThread Thread Timeout!!! NewID:%d OldID:%d nLoop=%d nStep=%d", new_id,
             block->id, block->loop.load(), static_cast<int>(block->step.load())));
  return false;
}

std::shared_ptr<vxPartNameArray2> ResultSet::DeleteAll() {
  thumbnails_.Clear();
  return std::exchange(results_, no_rows_);
}

void ResultSet::Dispose(std::shared_ptr<vxPartNameArray2> rows) {
  if (const auto thread = std::exchange(freeing_thread_, std::nullopt)) thread->Wait();
  // The thread has only to exist: the rows go with its body.
  if (rows->Find(kLargeResult).index == kLargeResult)
    freeing_thread_.emplace([rows = std::move(rows)] {});
}

void ResultSet::Load(std::unique_ptr<RowSource> source, int id) {
  auto results = std::make_shared<vxPartNameArray2>(source->count());
  std::shared_ptr<LoaderParam> block(new LoaderParam{id, results, std::move(source)});
  loader_thread_.emplace([block, &log = log_] { ResultLoaderProc(*block, log); });
  loader_block_ = std::move(block);
  results_ = std::move(results);
}

void ResultSet::LoadNow(RowSource& source) {
  auto results = std::make_shared<vxPartNameArray2>(source.count());
  std::atomic<LoaderStep> step;
  for (int index = 0; index < source.count(); ++index) {
    source.MoveTo(index);
    if (const auto row = source.Read(index, results->storage(), step)) results->SetAtLoaded(*row);
  }
  results->Finish();
  results_ = std::move(results);
}

void ResultSet::Pause(int index, int count) {
  results_->WaitFor(index, count <= 3 ? 30 : count <= 5 ? 40 : 50);
}

std::optional<PARTNAME2> ResultSet::GetAt(int index) {
  for (int pauses = 1;; ++pauses) {
    const auto found = results_->Find(index);
    if (!found.pending()) return found.row;
    Pause(index, pauses);
    if (!loader_thread_ || pauses > kMostPauses) return {};
  }
}

std::optional<std::wstring> ResultSet::WaitForCloudId(int index) {
  const auto row = GetAt(index);
  return row ? std::optional(std::wstring(row->cloud_id)) : std::nullopt;
}

Bitmap* ResultSet::GetThumbnail(int index) {
  const auto give_up = [&](const std::wstring& reason) {
    log_.WriteLog(L"CVTDB_Lib::GetThumbnail " + reason);
    return nullptr;
  };
  if (IsAborting()) return give_up(L"Abort");

  int pauses = 0;
  auto found = results_->Find(index);
  for (; found.pending(); found = results_->Find(index)) {
    Pause(index, ++pauses);
    if (IsAborting()) return give_up(Format(L"Abort RewindCount=%d", pauses));
    if (pauses > kMostPauses) {
      return give_up(Format(L"Too much rewind Abort RewindCount=%d", pauses));
    }
  }
  if (!found.row) return nullptr;
  if (pauses > 0) log_.WriteLog(Format(L"CVTDB_Lib::GetThumbnail RewindCount=%d", pauses));

  Bitmap* const thumbnail = thumbnails_.Get(found.index, *found.row);
  if (thumbnail || found.row->thumbnail.empty()) return thumbnail;
  return give_up(Format(L"error: the thumbnail of %s cannot be decoded", found.row->file_name));
}

int ResultSet::GetIndex(std::wstring_view path, std::wstring_view common_data_path) {
  // A row's folder path begins with the backslash after the data folder.
  if (const std::optional<std::wstring_view> below = PathBelow(path, common_data_path)) {
    path = *below;
  }
  for (int pauses = 0; results_->Find(kLastRow).pending();) {
    Pause(kLastRow, ++pauses);
    Pause(kLastRow, ++pauses);
    if (!loader_thread_ || pauses > kMostPauses) return -1;
  }
  const int last = results_->Find(kLastRow).index;
  for (int index = 0; index <= last; ++index) {
    if (HasPath(*results_->Find(index).row, path)) return index;
  }
  return -1;
}

}  // namespace vtdb
