#pragma once

#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace vtdb {

// The statements that a connection has run last. Writing one file takes a dozen, and compiling
// them costs more than running them.
class StatementCache {
 public:
  StatementCache();
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement with that text, which is then the caller's; null when there is none.
  sqlite3_stmt* Take(std::string_view sql);

  // Rewinds and keeps the statement, in place of the one that has been idle longest.
  void Give(sqlite3_stmt* statement) noexcept;

 private:
  void Clear() noexcept;

  std::vector<sqlite3_stmt*> idle_;  // the oldest first
};

}  // namespace vtdb
