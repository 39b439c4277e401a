#pragma once

// The two tables of the office palette, MainTable2 and FolderTable4, which a catalogue has only
// once they were asked for. All other tables come with template.sql.

#include "database/database.h"

namespace vtdb {

// Whether the catalogue has a table of that name. Needs the open connection; throws DbError.
bool TableExists(Connection& connection, std::wstring_view name);

// Connects when needed. A missing table is logged; an empty one closes the connection.
bool IsMainTable2Exist(Database& database);

// Connects when needed, and closes the connection after a success. After a failure, which is
// logged, what was created before it stays.
bool CreateTable(Database& database);

}  // namespace vtdb
