#pragma once

#include <string>
#include <string_view>

#include "database/connection.h"
#include "product/host_context.h"
#include "product/log.h"
#include "product/product.h"

namespace vtdb {

// The library's one connection to the catalogue, opened on demand. For the host's thread only.
class Database {
 public:
  // `database_error` belongs to the module: it is set when an open fails, and never cleared.
  Database(std::wstring path, const Product& product, const HostContext& host, Log& log,
           bool& database_error);

  // Connects anew: cancels a compaction of the file, restores a missing file from the template
  // (telling the user when that fails) and opens it. Failures are logged.
  bool DB_Init();
  // DB_Init, unless a connection is open. An open one first takes up a newer fold of the file.
  bool EnsureConnected() {
    if (!connection_.is_open()) return DB_Init();
    connection_.FollowFold();
    return true;
  }
  // Opens the file as it is, unless a connection is open. Failures are logged.
  void DbOpen();
  void DisconnectDB() { connection_.Close(); }

  // The same object for the life of the Database, whether it is open or not.
  Connection& connection() { return connection_; }
  const std::wstring& path() const { return path_; }
  bool open_ever_failed() const { return database_error_; }

  Log& log() const { return log_; }
  void LogError(std::wstring_view headline, const DbError& error,
                LogLines lines = LogLines::kDescriptionAndStatement) const {
    LogDbError(log_, headline, error, lines);
  }

 private:
  void RestoreMissingFile();

  const std::wstring path_;
  const Product& product_;
  const HostContext& host_;
  Log& log_;
  bool& database_error_;
  Connection connection_;
};

}  // namespace vtdb
