#include "online/sync/office_palette.h"

#include "database/file_rows.h"
#include "database/folder_rows.h"
#include "database/schema.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "online/sync/content_folders.h"
#include "online/sync/page_walk.h"

namespace vtdb {
namespace {

// The days on which the service published the parts that have a fourth level.
constexpr const wchar_t* kListDates[] = {L"2019-02-01", L"2019-07-11", L"2020-11-11", L"2021-09-22",
                                         L"2023-01-18"};

// A level-4 id is its level-3 id with two more digits.
constexpr int kFolder4IdsPerFolder3 = 100;

// An empty table that exists from before the two tables are created until they are filled. It lives
// in the catalogue so that it shares the fate of their rows.
constexpr char kMarkUnfilled[] = "CREATE TABLE IF NOT EXISTS OfficePaletteUnfilled (UNUSED)";
constexpr char kMarkFilled[] = "DROP TABLE IF EXISTS OfficePaletteUnfilled";

// All of `write` or nothing.
bool Write(Database& database, const wchar_t* headline,
           const std::function<void(Connection&)>& write) {
  if (!database.EnsureConnected()) return false;
  try {
    Transaction transaction(database.connection());
    write(database.connection());
    transaction.Commit();
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error, LogLines::kDescription);
    return false;
  }
}

bool UpdateFolderTable4ForYOX(const SyncContext& context) {
  const FolderMap folders = context.service.DownloadPVFolder(kFullMasterSince).level4;
  if (!folders.complete) return false;
  const FolderIDList parents = context.service.DownloadFolderIDList(kFullMasterSince).list;
  if (parents.empty()) return false;

  const auto write = [&](Connection& connection) {
    Statement insert(connection,
                     "INSERT INTO FolderTable4 (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, "
                     "FOLDER4_ID, ORIGINAL, JP, EN, ORDER_NUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& [id, listed] : folders.by_id) {
      const auto found = parents.find(id / kFolder4IdsPerFolder3);
      if (found == parents.end() || IsRecordExistFolderTable4(context.database, id)) continue;
      const FolderIDEntry& parent = found->second;
      const CFolderTable4 row = Folder4Row(
          listed, {listed.kind, parent.folder1_id, parent.folder2_id, parent.folder3_id, id});
      insert
          .Reset(row.kind, row.folder1_id, row.folder2_id, row.folder3_id, row.folder4_id,
                 row.original, row.jp, row.en, row.order_num)
          .Run();
    }
  };
  return Write(context.database, L"CVTDB_Lib::UpdateFolderTable4ForYOX(Update FolderTable4) error ",
               write);
}

struct ListedPart {
  std::wstring cloud_id;
  OleDate update_date;
  int folder4_id;
};

std::optional<std::vector<ListedPart>> DownloadListedParts(PartsService& service) {
  std::vector<ListedPart> parts;
  const auto collect = [&](int /*page*/, const std::vector<Content>& contents) {
    for (const Content& part : contents) {
      parts.push_back({part.main.cloud_id, part.main.update_date, part.main2.folder4_id});
    }
    return true;
  };
  for (const wchar_t* date : kListDates) {
    const ContentQuery query{.since = date, .from = false, .v3d = true};
    const Fetched<ContentCounts> counts = service.PVSelectPartsCount(query);
    if (!counts.complete() || !WalkPages(service, query, counts.list.parts.value_or(0), collect)) {
      return {};
    }
  }
  return parts;
}

bool UpdateMainTable2ForYOX(const SyncContext& context) {
  const auto parts = DownloadListedParts(context.service);
  if (!parts) return false;

  const auto write = [&](Connection& connection) {
    Statement insert(connection,
                     "INSERT INTO MainTable2 (FILE_ID, FOLDER4_ID) SELECT ?1, ?2 WHERE NOT EXISTS "
                     "(SELECT 1 FROM MainTable2 WHERE FILE_ID = ?1 AND +FOLDER4_ID = ?2)");
    for (const ListedPart& part : *parts) {
      const int file_id = GetFileID(context.database, part.cloud_id, part.update_date);
      if (file_id == 0) throw DbError("a part could not be looked up");
      if (file_id > 0) insert.Reset(file_id, part.folder4_id).Run();
    }
  };
  return Write(context.database, L"CVTDB_Lib::UpdateMainTable2ForYOX(Update MainTable2) error ",
               write);
}

}  // namespace

bool CreateTableForOfficePalette(const SyncContext& context) {
  Database& database = context.database;
  const auto mark = [&](const char* sql) {
    return Write(database, L"CVTDB_Lib::CreateTableForOfficePalette error",
                 [&](Connection& connection) { Execute(connection, sql); });
  };

  if (!database.EnsureConnected()) return false;
  const bool unfilled = TableExists(database.connection(), L"OfficePaletteUnfilled");
  if (IsMainTable2Exist(database)) {
    if (!unfilled) return true;
  } else if (!mark(kMarkUnfilled) || !CreateTable(database)) {
    return false;
  }

  const bool has_folders = UpdateFolderTable4ForYOX(context);
  const bool has_parts = UpdateMainTable2ForYOX(context);
  return has_folders && has_parts && mark(kMarkFilled);
}

bool HasOfficePaletteTables(Connection& connection) {
  return TableExists(connection, L"MainTable2");
}

}  // namespace vtdb
