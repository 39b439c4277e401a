#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/connection.h"
#include "platform/bytes.h"
#include "platform/ole_date.h"

namespace vtdb {

// One SQL statement, in UTF-8, and its current row. Failures throw DbError, which carries the
// statement with its values written in, for the log. So no password, ticket or session id may be
// bound here: none is kept in the catalogue.
//
//   Statement query(connection, "SELECT JP FROM FileTable WHERE FILE_ID = ?", file_id);
//   while (query.Step()) Use(query.Text(0));
class Statement {
 public:
  // What a date column without a date reads as: 2000-09-01.
  static constexpr double kDefaultDate = 36770;

  Statement(Connection& connection, std::string_view sql);

  template <typename... Values>
  Statement(Connection& connection, std::string_view sql, const Values&... values)
      : handle_(Prepare(connection, sql), Releaser{connection.cache_}) {
    // A statement that cannot be made still shows in the log with the values that it was given.
    if (!handle_) throw connection.LastError(WithValues(sql, {Literal(values)...}));
    Reset(values...);
  }

  // The same with texts that are counted only at run time.
  Statement(Connection& connection, std::string_view sql, const std::vector<std::wstring>& texts);

  // Starts over, with the values as the parameters from the first on.
  template <typename... Values>
  Statement& Reset(const Values&... values) {
    Rewind();
    [[maybe_unused]] int parameter = 0;
    (Bind(++parameter, values), ...);
    return *this;
  }

  // Parameters count from 1. The statement keeps its own copy of each value.
  void Bind(int parameter, int value);
  void Bind(int parameter, std::wstring_view text);
  void Bind(int parameter, std::nullptr_t);
  // No bytes are stored as NULL.
  void Bind(int parameter, ByteView bytes);
  // Rounded to whole seconds. A date that is not valid is an error.
  void Bind(int parameter, const OleDate& date);
  void Bind(int parameter, double) = delete;  // would be cut to an int; say OleDate

  // Moves to the next row; false when there is none.
  bool Step();
  // Runs a statement that writes, and returns the number of rows that it changed.
  int Run();

  // Columns count from 0. NULL reads as 0, as no text, as no bytes and as kDefaultDate. A column
  // that is missing or holds another type gives no value.
  std::optional<int> GetFieldInt(int column) const;
  std::optional<std::wstring> GetFieldString(int column) const;
  std::optional<double> GetFieldDate(int column) const;
  // These views are good until the next Step().
  std::optional<std::wstring_view> GetFieldStringView(int column) const;
  std::optional<ByteView> GetFieldBlob(int column) const;

  // The same for callers that take "no value" like NULL.
  int Int(int column) const { return GetFieldInt(column).value_or(0); }
  std::wstring Text(int column) const { return GetFieldString(column).value_or(L""); }
  double Date(int column) const { return GetFieldDate(column).value_or(kDefaultDate); }
  ByteView Blob(int column) const { return GetFieldBlob(column).value_or(ByteView()); }

  bool IsNull(int column) const;
  int column_count() const;

  // The statement with its values written in, as the log shows it. So a statement that binds a
  // thumbnail is best logged without it.
  std::string ExpandedSql() const;

 private:
  struct Releaser {
    void operator()(sqlite3_stmt* handle) const;

    std::weak_ptr<StatementCache> cache;  // gone once the connection was closed
  };

  // Null when the statement cannot be made, as Connection::LastError() then tells.
  static sqlite3_stmt* Prepare(Connection& connection, std::string_view sql);
  // `sql` with the parameters from the first on replaced by the literals, as SQLite writes values
  // in.
  static std::string WithValues(std::string_view sql, const std::vector<std::string>& literals);
  // One for each Bind().
  static std::string Literal(int value);
  static std::string Literal(std::wstring_view text);
  static std::string Literal(std::nullptr_t);
  static std::string Literal(ByteView bytes);
  static std::string Literal(const OleDate& date);

  void Rewind();
  void Check(int result) const;
  int TypeOf(int column) const;

  std::unique_ptr<sqlite3_stmt, Releaser> handle_;
};

// A statement that runs again and again with new values. It is made at the first Reset(), with the
// first values, so that one which cannot be made shows in the log with the values that it was to
// run with. Until one succeeds, each Reset() tries again.
//
//   RepeatedStatement update(connection, "UPDATE MainTable SET FILE_EXIST=? WHERE FILE_ID=?");
//   for (const Change& change : changes) update.Reset(change.present, change.file_id).Run();
class RepeatedStatement {
 public:
  RepeatedStatement(Connection& connection, std::string sql)
      : connection_(connection), sql_(std::move(sql)) {}

  template <typename... Values>
  Statement& Reset(const Values&... values) {
    if (statement_) return statement_->Reset(values...);
    return statement_.emplace(connection_, sql_, values...);
  }

  // The statement of the last Reset(), which must have succeeded.
  const Statement& current() const { return *statement_; }

 private:
  Connection& connection_;
  const std::string sql_;
  std::optional<Statement> statement_;
};

// Runs a statement once. For one that writes, the result is the number of rows changed.
template <typename... Values>
int Execute(Connection& connection, std::string_view sql, const Values&... values) {
  return Statement(connection, sql, values...).Run();
}

// Whether a query has any row.
template <typename... Values>
bool HasRow(Connection& connection, std::string_view sql, const Values&... values) {
  return Statement(connection, sql, values...).Step();
}

}  // namespace vtdb
