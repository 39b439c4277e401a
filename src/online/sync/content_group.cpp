#include "online/sync/content_group.h"

#include <utility>

#include "database/file_rows.h"
#include "database/ids.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "online/sync/content_presence.h"
#include "online/sync/dates.h"

namespace vtdb {
namespace {

// Stored for a date that could not be read. Whatever the service sends next is newer.
constexpr double kUnknownDate = 0;

}  // namespace

void ContentGroup::InsertContent(Content content) {
  try {
    const std::optional<StoredRow> stored = FindStoredRow(content.main);
    if (stored && stored->up_to_date) return;
    if (!stored || policy_.refresh_thumbnails) {
      content.main.thumbnail = thumbnails_.DownloadThumbnail(content.main.cloud_id);
    }
    pending_.push_back(std::move(content));
  } catch (const DbError& error) {
    LogLookupError(error);
    lost_one_ = true;
  }
}

bool ContentGroup::Commit() {
  bool complete = !std::exchange(lost_one_, false);
  if (pending_.empty()) return complete;
  Transaction transaction(context_.database.connection());
  for (Content& content : std::exchange(pending_, {})) complete &= Write(content);
  transaction.Commit();
  return complete;
}

std::optional<ContentGroup::StoredRow> ContentGroup::FindStoredRow(const CMainTable& listed) {
  Statement row(context_.database.connection(),
                "SELECT UPDATE_DATE,FILE_ID  FROM MainTable WHERE CLOUD_ID = ?", listed.cloud_id);
  if (!row.Step()) return {};
  const OleDate date = row.IsNull(0) ? std::nullopt : row.GetFieldDate(0);
  return StoredRow{.file_id = row.Int(1),
                   .up_to_date = !policy_.ignore_dates && IsUpToDate(date, listed.update_date)};
}

bool ContentGroup::Write(Content& content) {
  std::optional<StoredRow> stored;
  try {
    // Again, because another process or this very group may have written the content meanwhile.
    stored = FindStoredRow(content.main);
  } catch (const DbError& error) {
    LogLookupError(error);
    return false;
  }
  if (stored && stored->up_to_date) return true;
  const std::optional<int> file_id = stored ? stored->file_id : GetNewFileID(context_.database);
  if (!file_id) return false;

  content.SetFileId(*file_id);
  CMainTable& main = content.main;
  main.file_exist = IsOnDisk(context_, main);
  main.create_date = main.create_date.value_or(kUnknownDate);
  main.update_date = main.update_date.value_or(kUnknownDate);
  return WriteFileRows(context_.database, content, stored ? WriteMode::kUpdate : WriteMode::kInsert,
                       context_.host, context_.maps);
}

void ContentGroup::LogLookupError(const DbError& error) {
  context_.database.LogError(L"CVTDB_Lib::InsertContent error", error);
}

}  // namespace vtdb
