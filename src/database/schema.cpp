/*
 * Tells whether the catalogue has the office palette tables, and creates them on request.
 * TableExists() reads SQLite's own list of tables, while IsMainTable2Exist() runs a real query
 * and, when that fails, asks LacksOfficePaletteTable() to tell a missing table from a true error.
 * The functions that take a Database connect first and turn a DbError into false.
 */
#include "database/schema.h"

#include <algorithm>

#include "database/statement.h"
#include "database/transaction.h"
#include "platform/text.h"

namespace vtdb {
namespace {

constexpr std::string_view kOfficePaletteTables[] = {"MainTable2", "FolderTable4"};

// Run in this order, as an index needs its table. A CHECK lets NULL pass, so ORDER_NUM may be
// NULL, 0 or 255 but not 256. FOLD is not one of SQLite's own collations, so the connection has to
// know it.
constexpr const char* kOfficePaletteSchema[] = {
    "CREATE TABLE MainTable2 (FILE_ID INTEGER NOT NULL DEFAULT 0, FOLDER4_ID INTEGER DEFAULT 0)",
    "CREATE INDEX MainTable2_FILE_ID ON MainTable2 (FILE_ID)",
    "CREATE INDEX MainTable2_FOLDER4_ID ON MainTable2 (FOLDER4_ID)",

    "CREATE TABLE FolderTable4 ("
    "FOLDER4_ID INTEGER NOT NULL DEFAULT 0, "
    "ORIGINAL TEXT COLLATE FOLD CHECK (length(ORIGINAL) <= 255), "
    "JP TEXT COLLATE FOLD CHECK (length(JP) <= 255), "
    "EN TEXT COLLATE FOLD CHECK (length(EN) <= 255), "
    "KIND INTEGER NOT NULL DEFAULT 0, "
    "FOLDER3_ID INTEGER NOT NULL DEFAULT 0, "
    "FOLDER2_ID INTEGER NOT NULL DEFAULT 0, "
    "FOLDER1_ID INTEGER NOT NULL DEFAULT 0, "
    "ORDER_NUM INTEGER DEFAULT 0 CHECK (ORDER_NUM BETWEEN 0 AND 255))",
    "CREATE INDEX FolderTable4_ID ON FolderTable4 (FOLDER4_ID)",
    "CREATE INDEX FolderTable4_PARENT ON FolderTable4 (FOLDER3_ID, FOLDER2_ID, FOLDER1_ID)",
    "CREATE INDEX FolderTable4_ORIGINAL ON FolderTable4 (ORIGINAL, KIND)",
};

}  // namespace

bool TableExists(Connection& connection, std::wstring_view name) {
  return HasRow(connection, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", name);
}

bool LacksOfficePaletteTable(Connection& connection, std::string_view name) noexcept {
  if (std::ranges::find(kOfficePaletteTables, name) == std::end(kOfficePaletteTables)) return false;
  try {
    return connection.is_open() && !TableExists(connection, FromUtf8(name));
  } catch (const std::exception&) {
    // The method is noexcept, so a query that throws has to end here. The answer is then false,
    // and the caller treats its own failure as a real error.
    return false;
  }
}

bool IsMainTable2Exist(Database& database) {
  if (!database.EnsureConnected()) return false;
  try {
    if (!HasRow(database.connection(), "SELECT FILE_ID FROM MainTable2; ")) database.DisconnectDB();
    return true;
  } catch (const DbError& error) {
    // A catalogue made from the template has no such table until it is asked for.
    if (!LacksOfficePaletteTable(database.connection(), "MainTable2")) {
      database.LogError(L"CVTDB_Lib::IsMainTable2Exist error 0", error, LogLines::kDescription);
    }
    return false;
  }
}

bool CreateTable(Database& database) {
  if (!database.EnsureConnected()) return false;
  try {
    // One transaction, so that a crash leaves no table without the other. A statement that is
    // refused, because FolderTable4 is there already, must not take MainTable2 with it.
    Transaction transaction(database.connection());
    std::exception_ptr refusal;
    try {
      // The first refusal ends the loop. With FolderTable4 there already, MainTable2 and its two
      // indexes are committed, and the rethrow below still logs the error and returns false.
      for (const char* sql : kOfficePaletteSchema) Execute(database.connection(), sql);
    } catch (const DbError&) {
      refusal = std::current_exception();
    }
    transaction.Commit();
    if (refusal) std::rethrow_exception(refusal);
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::CreateTable error 0", error, LogLines::kDescription);
    return false;
  }
  database.DisconnectDB();
  return true;
}

}  // namespace vtdb
