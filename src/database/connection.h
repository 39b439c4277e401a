#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/db_error.h"
#include "database/statement_cache.h"

struct sqlite3;

namespace vtdb {

// A connection to a catalogue file, with the FOLD collation and the LIKE that goes with it. It may
// be handed from thread to thread, but only one uses it at a time. Failures throw DbError; so does
// any statement on a connection that is not open.
class Connection {
 public:
  // How long a writer waits for another process's transaction.
  static constexpr int kLockWaitMs = 5000;

  // A connection for reading alone never rebuilds the indexes of a catalogue of an older fold; one
  // that may write tries to as it opens, but without waiting for another process's transaction.
  enum class Purpose { kReadingAndWriting, kReading };

  Connection() = default;
  explicit Connection(const std::wstring& path, Purpose purpose = Purpose::kReadingAndWriting) {
    Open(path, purpose);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Never creates a file, and leaves one that is no catalogue as it was.
  void Open(const std::wstring& path, Purpose purpose = Purpose::kReadingAndWriting);
  // Rolls an open transaction back. Statements may outlive the connection; the file is let go
  // with the last of them.
  void Close();

  bool is_open() const { return handle_ != nullptr; }
  sqlite3* handle() const { return handle_.get(); }

  // Runs `action` once the open transaction is committed, and never if its work is rolled back.
  // Without a transaction it runs at once.
  void AfterCommit(std::function<void()> action);

  // A connection to a catalogue of an older fold compares its texts by that fold, and writes
  // nothing, until a connection that can write rebuilds the indexes. So that it never outlives
  // that state, FollowFold takes up a rebuild that another connection has made meanwhile, and
  // CatchUpBeforeWriting, at the start of a write transaction, rebuilds the indexes itself: it
  // waits for the write lock as the transaction would, and throws DbError when it does not get it.
  // Both do nothing inside a Transaction, and nothing when the fold is current. No read waits for
  // a rebuild. A read that opens its state with a bare BEGIN calls FollowFold first thing in it, so
  // that it compares by the fold of that state.
  void FollowFold();
  void CatchUpBeforeWriting();

  // The error of the call that has just failed.
  DbError LastError(std::string_view statement = {}) const;

 private:
  friend class Statement;
  friend class Transaction;

  struct Closer {
    void operator()(sqlite3* handle) const;
  };

  std::unique_ptr<sqlite3, Closer> handle_;
  std::shared_ptr<StatementCache> cache_;  // exists while the connection is open
  bool read_only_ = false;                 // the file was read-only when it was opened
  int fold_version_ = 0;                   // the fold that FOLD compares by while open
  int close_count_ = 0;        // tells a Transaction that its connection was closed under it
  int transaction_depth_ = 0;  // the Transactions that are open
  std::vector<std::function<void()>> after_commit_;
};

// Frees what SQLite keeps for the whole module. No connection may be open.
void ShutDownSqlite();

}  // namespace vtdb
