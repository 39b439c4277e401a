#include "database/rebuild.h"

#include <sqlite3.h>

#include <optional>

#include "database/statement.h"
#include "platform/files.h"

namespace vtdb {
namespace {

constexpr int kInstructionsBetweenChecks = 100;
constexpr int kPagesBetweenChecks = 64;
constexpr int kLockPollMs = 10;

class TemporaryDatabase {
 public:
  explicit TemporaryDatabase(std::wstring path) : path_(std::move(path)) { Remove(); }
  ~TemporaryDatabase() { Remove(); }

  const std::wstring& path() const { return path_; }

 private:
  void Remove() const {
    for (const wchar_t* suffix : {L"", L"-journal", L"-wal", L"-shm"}) RemoveFile(path_ + suffix);
  }

  const std::wstring path_;
};

// Makes a read-only catalogue writable for the write-back. Unless the compaction gets to its end,
// the file gets its attributes back.
class WritableForNow {
 public:
  explicit WritableForNow(std::wstring path)
      : path_(std::move(path)), attributes_(GetFileAttributesW(path_.c_str())) {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ~WritableForNow() {
    if (!kept_ && attributes_ != INVALID_FILE_ATTRIBUTES) {
      SetFileAttributesW(path_.c_str(), attributes_);
    }
  }

  void Keep() { kept_ = true; }

 private:
  const std::wstring path_;
  const DWORD attributes_;
  bool kept_ = false;
};

int IsCancelled(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load(); }

// Makes both running statements and waits for a lock give up once the flag is set.
void StopWhenCancelled(Connection& connection, const std::atomic<bool>& cancelled) {
  void* const flag = const_cast<std::atomic<bool>*>(&cancelled);
  sqlite3_progress_handler(connection.handle(), kInstructionsBetweenChecks, IsCancelled, flag);
  const auto wait_for_lock = [](void* flag, int attempts) -> int {
    if (IsCancelled(flag) || attempts * kLockPollMs >= Connection::kLockWaitMs) return 0;
    Sleep(kLockPollMs);
    return 1;
  };
  sqlite3_busy_handler(connection.handle(), wait_for_lock, flag);
}

// Differs from one call to the next when another connection has committed in between.
int DataVersion(Connection& connection) {
  Statement query(connection, "PRAGMA data_version");
  return query.Step() ? query.Int(0) : 0;
}

// Copies `from` over `to`. `may_write` is asked once the write lock is held.
void WriteBack(Connection& from, Connection& to, const std::atomic<bool>& cancelled,
               const std::function<bool()>& may_write) {
  // Finishing a copy that is not done rolls it back.
  const Owned<sqlite3_backup*, sqlite3_backup_finish> copy(
      sqlite3_backup_init(to.handle(), "main", from.handle(), "main"));
  if (!copy) throw to.LastError();

  int result = sqlite3_backup_step(copy.get(), 0);
  if (result == SQLITE_OK && !may_write()) throw DbError("the catalogue was changed meanwhile");
  while (result == SQLITE_OK) {
    result = cancelled ? SQLITE_INTERRUPT : sqlite3_backup_step(copy.get(), kPagesBetweenChecks);
  }
  if (result != SQLITE_DONE) throw DbError(sqlite3_errstr(result), {}, result);
}

}  // namespace

void RebuildCatalog(const std::wstring& path, const std::atomic<bool>& cancelled) {
  Connection reader(path);
  std::optional<WritableForNow> writable;
  if (sqlite3_db_readonly(reader.handle(), "main")) {
    writable.emplace(path);
    reader.Open(path);
  }
  StopWhenCancelled(reader, cancelled);
  // The reader rebuilds the indexes of an older fold before the copy is taken, waiting for another
  // writer if need be. The writer would do so after it, and that commit would look like another's
  // change.
  reader.CatchUpBeforeWriting();
  const TemporaryDatabase temporary(path + L"~Temp");
  const int version = DataVersion(reader);
  Execute(reader, "VACUUM INTO ?", temporary.path());

  Connection compact(temporary.path());
  Connection writer(path);
  StopWhenCancelled(writer, cancelled);
  WriteBack(compact, writer, cancelled, [&] { return DataVersion(reader) == version; });
  if (writable) writable->Keep();
  reader.Close();

  // The file shrinks now or, when a reader is in the way, as its last connection closes.
  sqlite3_busy_timeout(writer.handle(), 0);
  sqlite3_wal_checkpoint_v2(writer.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace vtdb
