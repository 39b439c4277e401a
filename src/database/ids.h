#pragma once

// Ids by name, and new ids. Unless it says otherwise, a function needs an open connection and logs
// its own failures. A new id is safe from other processes only inside the Transaction that uses it.

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"

namespace vtdb {

// A table in which a name leads to an id.
struct NameLookup {
  std::string_view table;
  std::string_view id_column;
  std::string_view text_column;
};

inline constexpr NameLookup kFolder1ByPath{"FolderTable1", "FOLDER1_ID", "PATH"};
inline constexpr NameLookup kFolder2ByName{"FolderTable2", "FOLDER2_ID", "ORIGINAL"};
inline constexpr NameLookup kFolder3ByName{"FolderTable3", "FOLDER3_ID", "ORIGINAL"};
inline constexpr NameLookup kFolder4ByName{"FolderTable4", "FOLDER4_ID", "ORIGINAL"};
inline constexpr NameLookup kMakerByName{"MakerTable", "MAKER_ID", "JP"};
inline constexpr NameLookup kSeriesByName{"SeriesTable", "SERIES_ID", "JP"};

// This maker's files, and its folder, spell its name in Latin letters, the maker list in katakana.
inline constexpr std::wstring_view kMakerInLatin = L"NAIKI";
inline constexpr std::wstring_view kMakerInKatakana = L"ナイキ";

// The id of the first row with that name. These two throw DbError, for callers that must tell a
// failed lookup from a name that is not registered.
std::optional<int> FindId(Connection& connection, int kind, const NameLookup& folders,
                          std::wstring_view text);
std::optional<int> FindId(Connection& connection, const NameLookup& names, std::wstring_view text);

// A folder's id; -1 when there is none or the lookup fails.
int GetIDFromTable(Database& database, int kind, const NameLookup& folders, std::wstring_view text);
// A maker's or a series' id; 0 when there is none or the lookup fails.
int GetIDFromTable(Database& database, const NameLookup& names, std::wstring_view text);
// The id of a folder of level 1 to 3, or -1. Connects when needed, and gives 0 when it cannot.
int GetIDFromTableEX(Database& database, int kind, int level, std::wstring_view text);

// No value when the query fails or no id is left.
std::optional<int> GetNewFileID(Database& database);
std::optional<int> GetNewFolder2ID(Database& database, int kind);
// The folders under level-2 folder F take the ids from F * 1000 to F * 1000 + 999.
std::optional<int> GetNewFolder3ID(Database& database, int kind, int folder2_id);
std::optional<int> GetNewMakerIDForQELEvent(Database& database);

}  // namespace vtdb
