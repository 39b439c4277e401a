#pragma once

// Writing, deleting and reading the rows of one file. All of it works on the connection that the
// caller has opened, inside the caller's transaction if there is one, and logs its own failures.

#include <string_view>

#include "database/database.h"
#include "database/id_maps.h"
#include "database/records.h"

namespace vtdb {

enum class WriteMode { kInsert, kUpdate };

// Updating a row that is not there fails. Without a thumbnail, a stored one is kept.
bool InsertMainTable(Database& database, const CMainTable& record, WriteMode mode);
// Updating rewrites the file's first row, or adds one. A level-4 id below 1 writes nothing and
// succeeds, even when the catalogue has no MainTable2.
bool InsertMainTable2(Database& database, const CMainTable2& record, WriteMode mode);
// Updating a row that is not there fails. Without an English name, a stored one is kept.
bool InsertFileTable(Database& database, const CFileTable& record, WriteMode mode);
// Adds or rewrites the row, or deletes it when all texts are empty. Texts that were written reach
// `maps` when they are committed.
bool InsertInfoTable(Database& database, const CInfoTableEx& record, const HostContext& host,
                     IdMaps& maps);

// All four rows or none.
bool WriteFileRows(Database& database, const Content& content, WriteMode mode,
                   const HostContext& host, IdMaps& maps);

bool DeleteMainTable(Database& database, int file_id);
bool DeleteFileTable(Database& database, int file_id);
bool DeleteMainTable2(Database& database, const CMainTable2& record);

// False when there is no such row, which leaves the record as it was. Its file_id is never
// touched, nor is the pv_flg of a CMainTable.
bool ReadMainTable(Database& database, int file_id, CMainTable& record);
bool ReadFileTable(Database& database, int file_id, CFileTable& record);
bool ReadInfoTable(Database& database, int file_id, CInfoTableEx& record);

// The FILE_ID of an online content; -1 when it has no row or one updated after `date`, 0 when the
// query fails.
int GetFileID(Database& database, std::wstring_view cloud_id, const OleDate& date);

}  // namespace vtdb
