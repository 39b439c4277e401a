#include "database/db_error.h"

#include "platform/text.h"

namespace vtdb {

void LogDbError(Log& log, std::wstring_view headline, const DbError& error, LogLines lines) {
  log.WriteLog(headline);
  if (lines == LogLines::kStatementAndDescription) log.WriteLog(FromUtf8(error.statement()));
  log.WriteLog(FromUtf8(error.what()));
  if (lines == LogLines::kDescriptionAndStatement) log.WriteLog(FromUtf8(error.statement()));
}

}  // namespace vtdb
