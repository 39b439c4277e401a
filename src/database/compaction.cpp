#include "database/compaction.h"

#include <atomic>
#include <optional>

#include "database/db_error.h"
#include "database/rebuild.h"
#include "platform/dialog.h"
#include "platform/thread.h"
#include "resource_ids.h"

namespace vtdb {
namespace {

// The dialog is found by its title alone, so its messages carry values that no other window's
// would by chance. Other versions of the library rely on the cancel message as it is.
struct PrivateMessage {
  UINT id;
  WPARAM wparam;
  LPARAM lparam;

  bool operator==(const PrivateMessage&) const = default;
};

constexpr PrivateMessage kCompleted{WM_APP, 0x56544442, 0x444F4E45};
constexpr PrivateMessage kCancel{WM_APP + 1, 0x56544442, 0x53544F50};

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr UINT kCancelWaitMs = 10'000;

class CompactionDialog : public Dialog {
 public:
  CompactionDialog(std::wstring path, Log& log)
      : Dialog(IDD_COMPACTION), path_(std::move(path)), log_(log) {}

  // However the dialog ended, the worker must not outlive it.
  ~CompactionDialog() override { StopWorker(); }

  // Meaningful once the worker has stopped.
  bool compacted() const { return compacted_; }

  void StopWorker() {
    cancelled_ = true;
    if (worker_) worker_->Wait();
  }

 private:
  void OnInitDialog() override {
    MoveWindow(window(), 0, 0, 0, 0, FALSE);
    SetWindowTextW(window(), path_.c_str());
    worker_.emplace([this, dialog = window()] {
      CompactThreadProc();
      PostMessageW(dialog, kCompleted.id, kCompleted.wparam, kCompleted.lparam);
    });
  }

  INT_PTR OnMessage(UINT id, WPARAM wparam, LPARAM lparam) override {
    const PrivateMessage message{id, wparam, lparam};
    if (message == kCompleted || message == kCancel) {
      StopWorker();
      End(IDOK);
    }
    return id == kCompleted.id || id == kCancel.id;
  }

  void CompactThreadProc() {
    constexpr wchar_t kHeadline[] = L"CVTDB_Lib::CompactDatabase error";
    try {
      RebuildCatalog(path_, cancelled_);
      compacted_ = true;
    } catch (const DbError& error) {
      if (!cancelled_) LogDbError(log_, kHeadline, error, LogLines::kDescription);
    } catch (const std::exception&) {
      log_.WriteLog(kHeadline);
    }
  }

  const std::wstring path_;
  Log& log_;
  std::atomic<bool> cancelled_ = false;
  bool compacted_ = false;  // the worker's until it has ended
  std::optional<Thread> worker_;
};

}  // namespace

int CompactDatabase(const std::wstring& path, Log& log) {
  CompactionDialog dialog(path, log);
  if (dialog.DoModal(nullptr) == -1) return -1;
  dialog.StopWorker();
  return dialog.compacted();
}

void CancelCompaction(const std::wstring& path) {
  if (path.empty()) return;
  if (const HWND dialog = FindWindowW(kDialogClass, path.c_str())) {
    SendMessageTimeoutW(dialog, kCancel.id, kCancel.wparam, kCancel.lparam, SMTO_BLOCK,
                        kCancelWaitMs, nullptr);
  }
}

}  // namespace vtdb
