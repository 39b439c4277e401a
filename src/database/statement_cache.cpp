/*
 * Keeps compiled statements that are not in use, so that the next one with the same text need not
 * be compiled: Take() hands a handle out, and Give() takes it back.
 */
#include "database/statement_cache.h"

#include <sqlite3.h>

#include <algorithm>

namespace vtdb {
namespace {

constexpr size_t kMostStatements = 32;

}  // namespace

// Room for all of them is made up front, so that push_back() in the noexcept Give() never has to
// allocate.
StatementCache::StatementCache() { idle_.reserve(kMostStatements); }

StatementCache::~StatementCache() { Clear(); }

void StatementCache::Clear() noexcept {
  for (sqlite3_stmt* const statement : idle_) sqlite3_finalize(statement);
  idle_.clear();
}

sqlite3_stmt* StatementCache::Take(std::string_view sql) {
  const auto found = std::find_if(idle_.begin(), idle_.end(),
                                  [&](sqlite3_stmt* idle) { return sql == sqlite3_sql(idle); });
  if (found == idle_.end()) return nullptr;
  sqlite3_stmt* const statement = *found;
  idle_.erase(found);
  return statement;
}

void StatementCache::Give(sqlite3_stmt* statement) noexcept {
  sqlite3_reset(statement);
  // A reset keeps the bound values, so they are dropped separately and cannot reach the next user.
  sqlite3_clear_bindings(statement);
  // SQLite had to compile it again, so the schema has changed and the others are stale too.
  if (sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, /*resetFlg=*/1) > 0) Clear();
  if (idle_.size() == kMostStatements) {
    sqlite3_finalize(idle_.front());
    idle_.erase(idle_.begin());
  }
  idle_.push_back(statement);
}

}  // namespace vtdb
