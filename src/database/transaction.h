#pragma once

#include "database/connection.h"

namespace vtdb {

// Rolls back unless committed. The outermost one takes the write lock at its start, waiting a
// bounded time for it, and first rebuilds the indexes of a catalogue of an older fold; one inside
// another is a savepoint and undoes only its own work.
//
// Some failures, a full disk among them, make SQLite roll back everything by itself. From then on
// no nested Transaction can begin and none can commit, so a caller that swallowed the first error
// cannot report success for work that is gone.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

  // Throws when SQLite has rolled everything back. For a caller that goes on after an error.
  void CheckNotLost() const;

 private:
  bool ConnectionWasClosed() const { return connection_.close_count_ != close_count_; }

  Connection& connection_;
  const int close_count_;
  const bool nested_;
  const size_t earlier_actions_;  // the AfterCommit actions that are not ours to drop
  bool committed_ = false;
};

}  // namespace vtdb
