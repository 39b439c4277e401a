#include "database/transaction.h"

#include <sqlite3.h>

#include <utility>

#include "database/statement.h"

namespace vtdb {

Transaction::Transaction(Connection& connection)
    : connection_(connection),
      close_count_(connection.close_count_),
      nested_(connection.transaction_depth_ > 0),
      earlier_actions_(connection.after_commit_.size()) {
  if (nested_) {
    CheckNotLost();
  } else {
    connection_.CatchUpBeforeWriting();
  }
  Execute(connection_, nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
  ++connection_.transaction_depth_;
}

Transaction::~Transaction() {
  if (committed_ || ConnectionWasClosed()) return;
  // This fails only when SQLite has rolled back already.
  sqlite3_exec(connection_.handle(), nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK",
               nullptr, nullptr, nullptr);
  connection_.after_commit_.resize(earlier_actions_);
  --connection_.transaction_depth_;
}

void Transaction::Commit() {
  CheckNotLost();
  Execute(connection_, nested_ ? "RELEASE nested" : "COMMIT");
  committed_ = true;
  --connection_.transaction_depth_;
  if (nested_) return;
  for (const auto& action : std::exchange(connection_.after_commit_, {})) action();
}

void Transaction::CheckNotLost() const {
  if (ConnectionWasClosed() || sqlite3_get_autocommit(connection_.handle())) {
    throw DbError("the transaction was rolled back", {}, SQLITE_ABORT);
  }
}

}  // namespace vtdb
