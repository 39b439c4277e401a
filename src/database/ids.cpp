#include "database/ids.h"

#include <limits>

#include "database/schema.h"
#include "database/statement.h"
#include "platform/format.h"

namespace vtdb {
namespace {

constexpr int kFolder3BlockSize = 1000;
constexpr int kLargestId = std::numeric_limits<int>::max();

template <typename... Values>
std::optional<int> FirstInt(Connection& connection, std::string_view sql, const Values&... values) {
  Statement row(connection, sql, values...);
  if (!row.Step()) return {};
  return row.Int(0);
}

// `sql` selects the largest id in use.
template <typename... Values>
std::optional<int> NextId(Database& database, const wchar_t* headline, LogLines lines,
                          const char* sql, const Values&... values) {
  try {
    Statement row(database.connection(), sql, values...);
    const int largest = row.Step() ? row.Int(0) : 0;
    if (largest == kLargestId) throw DbError("no id is left", row.ExpandedSql());
    return largest + 1;
  } catch (const DbError& error) {
    database.LogError(headline, error, lines);
    return {};
  }
}

}  // namespace

std::optional<int> FindId(Connection& connection, int kind, const NameLookup& folders,
                          std::wstring_view text) {
  return FirstInt(connection,
                  Format("SELECT %s FROM %s WHERE %s=? AND KIND=?;", folders.id_column,
                         folders.table, folders.text_column),
                  text, kind);
}

std::optional<int> FindId(Connection& connection, const NameLookup& names, std::wstring_view text) {
  const std::string sql =
      Format("SELECT %s FROM %s WHERE %s=?;", names.id_column, names.table, names.text_column);
  const std::optional<int> id = FirstInt(connection, sql, text);
  if (!id && names.table == kMakerByName.table && text == kMakerInLatin) {
    return FirstInt(connection, sql, kMakerInKatakana);
  }
  return id;
}

int GetIDFromTable(Database& database, int kind, const NameLookup& folders,
                   std::wstring_view text) {
  try {
    return FindId(database.connection(), kind, folders, text).value_or(-1);
  } catch (const DbError& error) {
    // Without level-4 folders, no name is one of them.
    if (!LacksOfficePaletteTable(database.connection(), folders.table)) {
      database.LogError(L"CVTDB_Lib::GetIDFromTable error ", error);
    }
    return -1;
  }
}

int GetIDFromTable(Database& database, const NameLookup& names, std::wstring_view text) {
  try {
    return FindId(database.connection(), names, text).value_or(0);
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetIDFromTable error", error);
    return 0;
  }
}

int GetIDFromTableEX(Database& database, int kind, int level, std::wstring_view text) {
  if (!database.EnsureConnected()) return 0;
  try {
    constexpr NameLookup kLevels[] = {kFolder1ByPath, kFolder2ByName, kFolder3ByName};
    if (level < 1 || level > 3) throw DbError(Format("there is no table for level %d", level));
    return FindId(database.connection(), kind, kLevels[level - 1], text).value_or(-1);
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetIDFromTableEX error ", error);
    return -1;
  }
}

std::optional<int> GetNewFileID(Database& database) {
  return NextId(database, L"CVTDB_Lib::GetNewFileID error 0", LogLines::kDescription,
                "SELECT max(FILE_ID) AS NewID FROM MainTable");
}

std::optional<int> GetNewFolder2ID(Database& database, int kind) {
  return NextId(database, L"CVTDB_Lib::GetNewFolder2ID error", LogLines::kDescriptionAndStatement,
                "SELECT max(FOLDER2_ID) AS NewID FROM FolderTable2 WHERE KIND = ?;", kind);
}

std::optional<int> GetNewFolder3ID(Database& database, int kind, int folder2_id) {
  constexpr char kLargestInRange[] =
      "SELECT max(FOLDER3_ID) AS NewID FROM FolderTable3 "
      "WHERE FolderTable3.KIND = ? AND FolderTable3.FOLDER3_ID Between ? And ?;";
  try {
    if (folder2_id < 0 || folder2_id >= kLargestId / kFolder3BlockSize) {
      throw DbError("the level-2 folder has no block of ids");
    }
    const int first = folder2_id * kFolder3BlockSize;
    const int last = first + kFolder3BlockSize - 1;
    Statement largest(database.connection(), kLargestInRange, kind, first, last - 1);
    const int id = largest.Step() && !largest.IsNull(0) ? largest.Int(0) + 1 : first;
    if (largest.Reset(kind, id, id).Step() && !largest.IsNull(0)) {
      throw DbError("the level-2 folder's block of ids is full", largest.ExpandedSql());
    }
    return id;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::GetNewFolder3ID error", error);
    return {};
  }
}

std::optional<int> GetNewMakerIDForQELEvent(Database& database) {
  return NextId(database, L"CVTDB_Lib::GetNewMakerIDForQELEvent error 0", LogLines::kDescription,
                "SELECT max(MAKER_ID) AS NewID FROM MakerTable");
}

}  // namespace vtdb
