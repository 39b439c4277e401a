#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "product/log.h"

namespace vtdb {

// Whatever goes wrong in the SQLite layer.
class DbError : public std::exception {
 public:
  // `code` is one of SQLite's result codes; 1 is its general error.
  explicit DbError(std::string description, std::string_view statement = {}, int code = 1)
      : description_(std::move(description)), statement_(statement), code_(code) {}

  const char* what() const noexcept override { return description_.c_str(); }
  const std::string& statement() const { return statement_; }
  int code() const { return code_; }

 private:
  std::string description_;
  std::string statement_;
  int code_;
};

// What follows an error's headline in the log. An error without a statement has only its
// description there.
enum class LogLines { kDescription, kDescriptionAndStatement, kStatementAndDescription };

void LogDbError(Log& log, std::wstring_view headline, const DbError& error,
                LogLines lines = LogLines::kDescriptionAndStatement);

}  // namespace vtdb
