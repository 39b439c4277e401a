/*
 * Runs SQL through SQLite handles that are taken from the connection's cache, or compiled when it
 * has none with that text. Prepare() gets the handle, Bind() fills in the values, Step() moves
 * through the rows and the GetField methods read the current one; when the Statement goes,
 * Releaser hands the handle back. Check() turns a failed result into a DbError that shows the
 * statement with its values. WithValues() and Literal() do the same for a statement that could not
 * be made and so has no handle to expand.
 */
#include "database/statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

constexpr int kNoSuchColumn = 0;  // none of SQLite's types

// Bind() and Literal() share this, so the log shows the number that is stored. For example,
// 1.000001 days are 86400.0864 seconds, which round to 86400 and give 1.0.
double RoundedToSeconds(double date) { return std::round(date * kSecondsPerDay) / kSecondsPerDay; }

}  // namespace

// The cache is held only weakly and may be gone before the statement; the handle then has to be
// finalized here, or it would leak.
void Statement::Releaser::operator()(sqlite3_stmt* handle) const {
  if (const auto open_cache = cache.lock()) {
    open_cache->Give(handle);
  } else {
    sqlite3_finalize(handle);
  }
}

Statement::Statement(Connection& connection, std::string_view sql)
    : handle_(Prepare(connection, sql), Releaser{connection.cache_}) {
  if (!handle_) throw connection.LastError(sql);
}

Statement::Statement(Connection& connection, std::string_view sql,
                     const std::vector<std::wstring>& texts)
    : handle_(Prepare(connection, sql), Releaser{connection.cache_}) {
  if (!handle_) {
    std::vector<std::string> literals(texts.size());
    std::ranges::transform(texts, literals.begin(),
                           [](const std::wstring& text) { return Literal(text); });
    throw connection.LastError(WithValues(sql, literals));
  }
  for (size_t i = 0; i < texts.size(); ++i) Bind(static_cast<int>(i) + 1, texts[i]);
}

sqlite3_stmt* Statement::Prepare(Connection& connection, std::string_view sql) {
  if (sql.empty()) throw DbError("there is no statement to run");
  if (!connection.cache_) return nullptr;
  // Take() removes the handle from the cache, so two statements with the same text that are alive
  // together never share a row position.
  sqlite3_stmt* handle = connection.cache_->Take(sql);
  if (!handle && sqlite3_prepare_v2(connection.handle(), sql.data(), sql.size(), &handle,
                                    nullptr) != SQLITE_OK) {
    return nullptr;
  }
  return handle;
}

// Follows SQLite's numbering, where a bare ? is one more than the highest number so far. With the
// literals 1, 2 and 3, "a=?2 AND b=?" becomes "a=2 AND b=3". A question mark inside quotes is
// copied as it is.
std::string Statement::WithValues(std::string_view sql, const std::vector<std::string>& literals) {
  std::string shown;
  size_t last = 0;  // the number of the parameter before, which a bare ? follows
  for (size_t at = 0; at < sql.size();) {
    const char c = sql[at];
    if (c == '\'' || c == '"') {
      // A text or a name, whose doubled quotes end it and start it again.
      const size_t end = std::min(sql.find(c, at + 1), sql.size() - 1);
      shown.append(sql.substr(at, end + 1 - at));
      at = end + 1;
      continue;
    }
    if (c != '?') {
      shown += c;
      ++at;
      continue;
    }
    const size_t start = at;
    size_t number = 0;
    for (++at; at < sql.size() && std::isdigit(static_cast<unsigned char>(sql[at])); ++at) {
      number = number * 10 + (sql[at] - '0');
    }
    if (number == 0) number = last + 1;
    last = std::max(last, number);
    // One that was to be bound later stays as it is written.
    if (number <= literals.size()) {
      shown += literals[number - 1];
    } else {
      shown.append(sql.substr(start, at - start));
    }
  }
  return shown;
}

std::string Statement::Literal(int value) { return std::to_string(value); }

std::string Statement::Literal(std::wstring_view text) {
  std::string quoted = "'";
  for (const char c : ToUtf8(text)) quoted += c == '\'' ? "''" : std::string(1, c);
  return quoted + "'";
}

std::string Statement::Literal(std::nullptr_t) { return "NULL"; }

std::string Statement::Literal(ByteView bytes) {
  if (bytes.empty()) return "NULL";
  std::string hex = "x'";
  for (const std::uint8_t byte : bytes) hex += Format("%02x", byte);
  return hex + "'";
}

std::string Statement::Literal(const OleDate& date) {
  if (!date) return "NULL";
  // The ! makes SQLite write a decimal point, so 36770 shows as 36770.0, a real number and not an
  // integer.
  const std::unique_ptr<char, decltype(&sqlite3_free)> text(
      sqlite3_mprintf("%!.15g", RoundedToSeconds(*date)), &sqlite3_free);
  return text ? text.get() : "NULL";
}

// The result is dropped because it only repeats the error of the last step, which Step() has
// thrown already. Bindings outlive a reset, so a parameter that is not bound again keeps its
// value.
void Statement::Rewind() { sqlite3_reset(handle_.get()); }

std::string Statement::ExpandedSql() const {
  const std::unique_ptr<char, decltype(&sqlite3_free)> expanded(sqlite3_expanded_sql(handle_.get()),
                                                                &sqlite3_free);
  // Without the memory for it, the statement as written is better than none.
  return expanded ? expanded.get() : sqlite3_sql(handle_.get());
}

void Statement::Check(int result) const {
  if (result == SQLITE_OK) return;
  throw DbError(sqlite3_errmsg(sqlite3_db_handle(handle_.get())), ExpandedSql(), result);
}

void Statement::Bind(int parameter, int value) {
  Check(sqlite3_bind_int(handle_.get(), parameter, value));
}

void Statement::Bind(int parameter, std::wstring_view text) {
  // A null pointer would be stored as NULL, not as an empty text.
  Check(sqlite3_bind_text16(handle_.get(), parameter, text.empty() ? L"" : text.data(),
                            text.size() * sizeof(wchar_t), SQLITE_TRANSIENT));
}

void Statement::Bind(int parameter, std::nullptr_t) {
  Check(sqlite3_bind_null(handle_.get(), parameter));
}

void Statement::Bind(int parameter, ByteView bytes) {
  Check(sqlite3_bind_blob(handle_.get(), parameter, bytes.empty() ? nullptr : bytes.data(),
                          bytes.size(), SQLITE_TRANSIENT));
}

void Statement::Bind(int parameter, const OleDate& date) {
  if (!date) throw DbError("the date is not valid", ExpandedSql(), SQLITE_MISMATCH);
  Check(sqlite3_bind_double(handle_.get(), parameter, RoundedToSeconds(*date)));
}

bool Statement::Step() {
  const int result = sqlite3_step(handle_.get());
  if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
  return result == SQLITE_ROW;
}

int Statement::Run() {
  while (Step()) {
  }
  // A statement that changes no rows itself, such as CREATE TABLE, gives the count of the last
  // INSERT, UPDATE or DELETE on the connection.
  return sqlite3_changes(sqlite3_db_handle(handle_.get()));
}

// Counts the columns of the current row, so it is 0 before the first Step() and after the last
// row, and TypeOf() then reports every column as missing.
int Statement::column_count() const { return sqlite3_data_count(handle_.get()); }

int Statement::TypeOf(int column) const {
  if (column < 0 || column >= column_count()) return kNoSuchColumn;
  return sqlite3_column_type(handle_.get(), column);
}

bool Statement::IsNull(int column) const { return TypeOf(column) == SQLITE_NULL; }

std::optional<int> Statement::GetFieldInt(int column) const {
  const int type = TypeOf(column);
  // Text is not converted, so '12' gives no value. Of the numbers, 2.7 gives 2 and 4294967297
  // gives 1.
  if (type != SQLITE_NULL && type != SQLITE_INTEGER && type != SQLITE_FLOAT) return {};
  // A fraction is cut off, and of a wider number the low 32 bits are taken.
  return static_cast<int>(sqlite3_column_int64(handle_.get(), column));
}

std::optional<std::wstring> Statement::GetFieldString(int column) const {
  return std::optional<std::wstring>(GetFieldStringView(column));
}

std::optional<std::wstring_view> Statement::GetFieldStringView(int column) const {
  // The type is read first, since fetching the text as UTF-16 may convert the value and leave its
  // type undefined.
  const int type = TypeOf(column);
  if (type == SQLITE_NULL) return std::wstring_view();
  if (type != SQLITE_TEXT) return {};
  const auto* const text =
      static_cast<const wchar_t*>(sqlite3_column_text16(handle_.get(), column));
  if (!text) throw std::bad_alloc();
  return text;
}

std::optional<double> Statement::GetFieldDate(int column) const {
  const int type = TypeOf(column);
  if (type == SQLITE_NULL) return kDefaultDate;
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return {};
  return sqlite3_column_double(handle_.get(), column);
}

std::optional<ByteView> Statement::GetFieldBlob(int column) const {
  const int type = TypeOf(column);
  if (type != SQLITE_NULL && type != SQLITE_BLOB) return {};
  const auto* const bytes =
      static_cast<const std::uint8_t*>(sqlite3_column_blob(handle_.get(), column));
  // SQLite gives a null pointer for NULL and also for a blob of no bytes, so both read as an empty
  // view.
  return bytes ? ByteView(bytes, sqlite3_column_bytes(handle_.get(), column)) : ByteView();
}

}  // namespace vtdb
