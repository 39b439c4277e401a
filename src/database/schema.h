#pragma once

// The two tables of the office palette, MainTable2 and FolderTable4, which a catalogue has only
// once they were asked for. All other tables come with template.sql.

#include <string_view>

#include "database/database.h"

namespace vtdb {

// Whether the catalogue has a table of that name. Needs the open connection; throws DbError.
bool TableExists(Connection& connection, std::wstring_view name);

// Whether `name` is one of the two tables and the catalogue plainly lacks it: a query of such a
// table that fails for that reason has found nothing, and is no error. False when there is no open
// connection, or the catalogue cannot tell.
bool LacksOfficePaletteTable(Connection& connection, std::string_view name) noexcept;

// Connects when needed. A missing table is an answer, not an error; an empty one closes the
// connection.
bool IsMainTable2Exist(Database& database);

// Connects when needed, and closes the connection after a success. After a failure, which is
// logged, what was created before it stays.
bool CreateTable(Database& database);

}  // namespace vtdb
