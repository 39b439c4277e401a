#include "database/db_error.h"

#include "platform/text.h"

namespace vtdb {

void LogDbError(Log& log, std::wstring_view headline, const DbError& error, LogLines lines) {
  // An error that arose before any statement was made has none to show, and no blank line either.
  const bool has_statement = !error.statement().empty();
  log.WriteLog(headline);
  if (has_statement && lines == LogLines::kStatementAndDescription) {
    log.WriteLog(FromUtf8(error.statement()));
  }
  log.WriteLog(FromUtf8(error.what()));
  if (has_statement && lines == LogLines::kDescriptionAndStatement) {
    log.WriteLog(FromUtf8(error.statement()));
  }
}

}  // namespace vtdb
