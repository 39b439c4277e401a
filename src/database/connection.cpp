#include "database/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "database/fold.h"
#include "database/statement.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vtdb {
namespace {

constexpr std::uint32_t kApplicationId = 0x56544442;  // "VTDB", as in template.sql

// SQLite would take an empty file for a new database, and would replay a stray journal into
// whatever file it is given. So the header is looked at before SQLite sees the file.
void CheckIsCatalog(const std::wstring& path) {
  const auto refuse = [](const std::string& reason) { return DbError(reason, {}, SQLITE_NOTADB); };
  if (path.size() > kMaxPathLength) throw DbError("the path is too long", {}, SQLITE_CANTOPEN);
  const auto file = ReadableFile::Open(path);
  if (!file) {
    throw DbError(Format("the file cannot be opened (system error %d)", GetLastError()), {},
                  SQLITE_CANTOPEN);
  }
  if (file->size() == 0) throw refuse("the file is not a catalogue: it is empty");

  constexpr size_t kHeaderSize = 100;
  constexpr size_t kApplicationIdOffset = 68;
  const Bytes header = file->Read(0, kHeaderSize).value_or(Bytes(kHeaderSize));
  if (std::memcmp(header.data() + 4, "Standard Jet DB", 15) == 0) {
    throw refuse("the file is not a catalogue: it is in the Jet format");
  }
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0 ||
      BigEndian32(header, kApplicationIdOffset) != kApplicationId) {
    throw refuse("the file is not a catalogue: it is damaged or of another kind");
  }
}

std::wstring_view WideView(const void* text, int byte_count) {
  return {static_cast<const wchar_t*>(text), byte_count / sizeof(wchar_t)};
}

int Collate(void* comparison, int a_size, const void* a, int b_size, const void* b) {
  return reinterpret_cast<FoldComparison>(comparison)(WideView(a, a_size), WideView(b, b_size));
}

// Replacing a collation makes SQLite prepare its statements again. It refuses while one runs.
bool UseFold(sqlite3* db, FoldComparison comparison) {
  return sqlite3_create_collation(db, "FOLD", SQLITE_UTF16, reinterpret_cast<void*>(comparison),
                                  Collate) == SQLITE_OK;
}

int FoldVersion(sqlite3* db) {
  sqlite3_stmt* query = nullptr;
  int version = kFoldVersion;  // a file that cannot say fails at its first statement instead
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW) {
    version = std::max(sqlite3_column_int(query, 0), 1);
  }
  sqlite3_finalize(query);
  return std::min(version, kFoldVersion);  // a later fold is not known here
}

enum class Rebuild { kNone, kWithoutWaiting, kWaiting };

// Rebuilds the indexes of a catalogue that was indexed under an older fold, unless another
// connection has just done so. Empty when that is done; otherwise why it could not be: the file is
// read-only, say, or another writer holds the lock (beyond the usual wait, when it `waits`). FOLD
// must be the current fold.
std::optional<DbError> Reindex(sqlite3* db, bool waits) {
  std::optional<DbError> failure;
  const auto run = [&](const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (!failure) failure.emplace(sqlite3_errmsg(db), sql, sqlite3_extended_errcode(db));
    return false;
  };
  if (!waits) sqlite3_busy_timeout(db, 0);
  const bool locked = run("BEGIN IMMEDIATE");
  if (!waits) sqlite3_busy_timeout(db, Connection::kLockWaitMs);
  if (!locked) return failure;
  const std::string mark = Format("PRAGMA user_version = %d", kFoldVersion);
  if (FoldVersion(db) == kFoldVersion || (run("REINDEX FOLD") && run(mark.c_str()))) {
    if (run("COMMIT")) return {};
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

// The texts of an older catalogue compare under its own fold until a connection that can write
// rebuilds its indexes, and a connection that could write writes nothing meanwhile: its rows would
// go where the older fold does not look. LIKE folds as always.
struct ChosenFold {
  int version = 0;                         // that FOLD now compares by; 0 when none could be set
  std::optional<DbError> rebuild_failure;  // when a rebuild was tried and failed
};

ChosenFold ChooseFold(sqlite3* db, bool read_only, Rebuild rebuild) {
  ChosenFold chosen{FoldVersion(db)};
  if (chosen.version < kFoldVersion && rebuild != Rebuild::kNone && !read_only) {
    if (!UseFold(db, CompareFolded)) return {};
    sqlite3_exec(db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    chosen.rebuild_failure = Reindex(db, rebuild == Rebuild::kWaiting);
    if (!chosen.rebuild_failure) chosen.version = kFoldVersion;
  }
  if (!UseFold(db, ComparisonOfFoldVersion(chosen.version))) return {};
  const bool writes_nothing = chosen.version < kFoldVersion && !read_only;
  const std::string query_only = Format("PRAGMA query_only = %d", int{writes_nothing});
  if (sqlite3_exec(db, query_only.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return {};
  return chosen;
}

// `text LIKE pattern` arrives as like(pattern, text). The compiled pattern is kept from row to row.
void Like(sqlite3_context* context, int, sqlite3_value** arguments) {
  const void* const text = sqlite3_value_text16(arguments[1]);
  if (!text) return;  // the result stays NULL
  try {
    std::unique_ptr<LikePattern> fresh;
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
      const void* const source = sqlite3_value_text16(arguments[0]);
      if (!source) return;
      fresh = std::make_unique<LikePattern>(WideView(source, sqlite3_value_bytes16(arguments[0])));
      pattern = fresh.get();
    }
    sqlite3_result_int(context,
                       pattern->Matches(WideView(text, sqlite3_value_bytes16(arguments[1]))));
    if (fresh) {
      sqlite3_set_auxdata(context, 0, fresh.release(),
                          [](void* kept) { delete static_cast<LikePattern*>(kept); });
    }
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  }
}

}  // namespace

void Connection::Closer::operator()(sqlite3* handle) const {
  // A statement that outlives the connection must not keep the write lock too.
  if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(handle);
}

void Connection::Open(const std::wstring& path, Purpose purpose) {
  Close();
  CheckIsCatalog(path);

  sqlite3* db = nullptr;
  const bool read_only = GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY;
  const int access = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  const int opened =
      sqlite3_open_v2(ToUtf8(path).c_str(), &db, access | SQLITE_OPEN_NOMUTEX, nullptr);
  handle_.reset(db);
  cache_ = std::make_shared<StatementCache>();
  try {
    constexpr int kLikeFlags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (opened != SQLITE_OK || sqlite3_busy_timeout(db, kLockWaitMs) != SQLITE_OK ||
        sqlite3_create_function(db, "like", 2, kLikeFlags, nullptr, Like, nullptr, nullptr) !=
            SQLITE_OK) {
      throw LastError();
    }
    read_only_ = read_only;
    // Another process may keep its transaction long, indexing, say: the next write waits for it.
    const Rebuild rebuild =
        purpose == Purpose::kReading ? Rebuild::kNone : Rebuild::kWithoutWaiting;
    fold_version_ = ChooseFold(db, read_only, rebuild).version;
    if (fold_version_ == 0) throw LastError();
    // SQLite reads nothing until it has to; damage behind the header should show now.
    Execute(*this, "SELECT 1 FROM sqlite_schema LIMIT 1");
  } catch (const DbError&) {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    throw;
  }
}

void Connection::FollowFold() {
  if (!is_open() || fold_version_ == kFoldVersion || transaction_depth_ > 0) return;
  if (FoldVersion(handle()) == fold_version_) return;
  // When FOLD cannot be replaced now, it still compares as before, and the next call tries again.
  if (const int version = ChooseFold(handle(), read_only_, Rebuild::kNone).version)
    fold_version_ = version;
}

void Connection::CatchUpBeforeWriting() {
  if (!is_open() || fold_version_ == kFoldVersion || read_only_ || transaction_depth_ > 0) return;
  ChosenFold chosen = ChooseFold(handle(), read_only_, Rebuild::kWaiting);
  if (chosen.version == 0) throw LastError();
  fold_version_ = chosen.version;
  if (chosen.rebuild_failure) throw std::move(*chosen.rebuild_failure);
}

void Connection::Close() {
  cache_.reset();
  handle_.reset();
  ++close_count_;
  transaction_depth_ = 0;
  after_commit_.clear();
}

void Connection::AfterCommit(std::function<void()> action) {
  if (transaction_depth_ == 0) {
    action();
  } else {
    after_commit_.push_back(std::move(action));
  }
}

DbError Connection::LastError(std::string_view statement) const {
  if (!is_open()) return DbError("the catalogue is not open", statement, SQLITE_MISUSE);
  return DbError(sqlite3_errmsg(handle()), statement, sqlite3_extended_errcode(handle()));
}

void ShutDownSqlite() { sqlite3_shutdown(); }

}  // namespace vtdb
