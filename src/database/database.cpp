/*
 * Connects the library to the catalogue file, either by a full reconnect or by a plain open of the
 * file as it stands. The full reconnect drops the old connection first, then makes sure that a
 * file is there, then opens it. Both ways catch DbError, log it and set the module's flag, so a
 * failed open never reaches the caller as an exception.
 */
#include "database/database.h"

#include <sqlite3.h>

#include "database/compaction.h"
#include "database/restore.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "product/string_table.h"

namespace vtdb {
namespace {

// A host whose current folder was deleted could resolve no relative path any more.
void RepairCurrentDirectory() {
  wchar_t current[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
  // A length of MAX_PATH or more means that the buffer was too small and holds no path, so the
  // folder is left alone. Zero means that the call failed, and it is tested first because the
  // buffer is then not filled.
  if (length < MAX_PATH && (length == 0 || !PathExists(current))) {
    SetCurrentDirectoryW(HostFolder().c_str());
  }
}

}  // namespace

Database::Database(std::wstring path, const Product& product, const HostContext& host, Log& log,
                   bool& database_error)
    : path_(std::move(path)),
      product_(product),
      host_(host),
      log_(log),
      database_error_(database_error) {}

bool Database::DB_Init() {
  CancelCompaction(path_);
  connection_.Close();
  // The result of the restore is not looked at: Open runs either way and alone decides what
  // DB_Init returns.
  if (!path_.empty() && path_.size() <= kMaxPathLength && !PathExists(path_)) RestoreMissingFile();
  RepairCurrentDirectory();
  try {
    connection_.Open(path_);
    return true;
  } catch (const DbError& error) {
    log_.WriteLog(L"CVTDB_Lib::DB_Init error");
    log_.WriteLog(path_);
    log_.WriteLog(FromUtf8(error.what()));
    database_error_ = true;
    return false;
  }
}

void Database::DbOpen() {
  if (connection_.is_open()) return;
  try {
    connection_.Open(path_);
  } catch (const DbError& error) {
    const std::wstring description = FromUtf8(error.what());
    log_.WriteLog(L"Open error! CVTDB_Lib::DbOpen");
    // The code is written in hexadecimal, so SQLite's 14 (cannot open) appears as 0000000e.
    log_.WriteLog(Format(L"%d: Number: %08x %s", 0, error.code(), description));
    log_.WriteLog(Format(L"Code: %08lx (%s) Src: %s, Desc: %s", error.code(),
                         FromUtf8(sqlite3_errstr(error.code())), L"SQLite", description));
    database_error_ = true;
  }
}

void Database::RestoreMissingFile() {
  const RestoreResult result = RestoreDatabase(path_, product_.key());
  if (result == RestoreResult::kRestored) return;
  const std::wstring text = result == RestoreResult::kNoTemplate
                                ? Format(LoadText(IDS_CANNOT_OPEN_DATABASE), path_)
                                : LoadText(IDS_RESTORE_FAILED);
  // The box is modal, so DB_Init goes on to its open only after the user has closed it.
  MessageBoxW(UsableOwner(host_.owner_window), text.c_str(), LoadText(IDS_ERROR).c_str(),
              MB_OK | MB_ICONERROR);
}

}  // namespace vtdb
