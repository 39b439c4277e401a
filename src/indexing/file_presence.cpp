#include "indexing/file_presence.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/transaction.h"
#include "indexing/disk_presence.h"
#include "indexing/row_finder.h"
#include "platform/format.h"

namespace vtdb {
namespace {

constexpr char kSetPresence[] = "UPDATE MainTable SET FILE_EXIST=? WHERE FILE_ID=?";

struct PresenceChange {
  int file_id;
  bool present;
};

// The host asks for one folder, or for all of them in a round.
enum class Scope { kOneFolder, kRound };

// In the maker-folder layout the round tests only files in a maker's folder, and logs as such.
bool TestsMakerFoldersOnly(const IndexContext& context, Scope scope) {
  return context.switches.qel_mode && scope == Scope::kRound;
}

std::wstring Headline(const IndexContext& context, Scope scope, int number) {
  return Format(L"CVTDB_Lib::UpdateFileExists%s error %d",
                TestsMakerFoldersOnly(context, scope) ? L"ForQELEvent" : L"", number);
}

// The parameters are the folder's id and the kind. A level-2 folder is also looked for under each
// level-1 folder of its kind, which the join demands anyway: its rows are then read from
// MainTable_FOLDER1 alone, not from table pages that the thumbnails fill.
std::string FolderCondition(int level) {
  if (level == 2) {
    return "MainTable.FOLDER2_ID = ?1 AND MainTable.KIND = ?2 AND MainTable.FOLDER1_ID IN "
           "(SELECT FolderTable1.FOLDER1_ID FROM FolderTable1 WHERE FolderTable1.KIND = ?2)";
  }
  return Format("MainTable.FOLDER%d_ID = ? AND MainTable.KIND = ?", level == 1 ? 1 : 3);
}

// A file is looked for where the row finder says its row stands for one.
Presence TestFile(const IndexContext& context, Scope scope, const RowFolders& folders,
                  const IndexedFile& file) {
  if (TestsMakerFoldersOnly(context, scope) && !file.maker) return Presence::kUnknown;
  return TestPresence(context, folders.Of(file), file.name);
}

// The disk is tested before the write lock is taken. A row that is refused is logged and skipped;
// a query or a transaction that fails throws DbError.
bool UpdateFolder(const IndexContext& context, Scope scope, IndexedFileQuery& query, int kind,
                  int folder_id) {
  std::vector<PresenceChange> changes;
  const std::vector<IndexedFile> files = query.Run(folder_id, kind);
  const RowFolders folders(files);
  for (const IndexedFile& file : files) {
    const Presence presence = TestFile(context, scope, folders, file);
    const bool present = presence == Presence::kPresent;
    if (presence != Presence::kUnknown && present != file.file_exist) {
      changes.push_back({file.file_id, present});
    }
  }
  if (changes.empty()) return true;
  // Written in FILE_ID order, whatever order the index gave: the table's pages are then visited in
  // turn, and any refusals are logged in a fixed order.
  std::sort(changes.begin(), changes.end(),
            [](const PresenceChange& a, const PresenceChange& b) { return a.file_id < b.file_id; });

  Connection& connection = context.database.connection();
  Transaction transaction(connection);
  RepeatedStatement update(connection, kSetPresence);
  bool all_written = true;
  for (const PresenceChange& change : changes) {
    try {
      update.Reset(change.present, change.file_id).Run();
    } catch (const DbError& error) {
      context.database.LogError(Headline(context, scope, 1), error);
      all_written = false;
      transaction.CheckNotLost();
    }
  }
  transaction.Commit();
  return all_written;
}

template <typename... Values>
bool UpdateOneRow(Database& database, const wchar_t* headline, LogLines lines, const char* sql,
                  const Values&... values) {
  try {
    Statement update(database.connection(), sql, values...);
    if (update.Run() == 0) throw DbError("there is no row with this FILE_ID", update.ExpandedSql());
    return true;
  } catch (const DbError& error) {
    database.LogError(headline, error, lines);
    return false;
  }
}

}  // namespace

bool UpdateFileExists(const IndexContext& context, int kind, int level, int folder_id) {
  if (!context.database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(context.database);
  try {
    IndexedFileQuery query(context, FolderCondition(level), InstalledName::kSkip);
    return UpdateFolder(context, Scope::kOneFolder, query, kind, folder_id);
  } catch (const DbError& error) {
    context.database.LogError(Headline(context, Scope::kOneFolder, 0), error);
    return false;
  }
}

bool UpdateFileExistsAll(const IndexContext& context) {
  if (!context.database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(context.database);
  std::wstring headline = L"CVTDB_Lib::UpdateFileExistsAll error 0";
  try {
    std::vector<std::pair<int, int>> folders;
    for (Statement row(context.database.connection(),
                       "SELECT FolderTable2.KIND, FolderTable2.FOLDER2_ID FROM FolderTable2");
         row.Step();) {
      folders.emplace_back(row.Int(0), row.Int(1));
    }

    // A catalogue that is locked or full ends the round: each folder would wait and fail alike.
    headline = Headline(context, Scope::kRound, 0);
    IndexedFileQuery query(context, FolderCondition(2), InstalledName::kSkip);
    bool all_written = true;
    for (const auto& [kind, folder2_id] : folders) {
      if (!UpdateFolder(context, Scope::kRound, query, kind, folder2_id)) all_written = false;
    }
    return all_written;
  } catch (const DbError& error) {
    context.database.LogError(headline, error);
    return false;
  }
}

bool MarkFileMissing(Database& database, int file_id) {
  return UpdateOneRow(database, L"CVTDB_Lib::UpdateFileExists error 2",
                      LogLines::kDescriptionAndStatement, kSetPresence, false, file_id);
}

bool MarkFilePresent(Database& database, int file_id, const std::optional<FileTimes>& times) {
  constexpr wchar_t kHeadline[] = L"CVTDB_Lib::UpdateFileExists error 3-2";
  if (!times) {
    return UpdateOneRow(database, kHeadline, LogLines::kDescription, kSetPresence, true, file_id);
  }
  return UpdateOneRow(
      database, kHeadline, LogLines::kDescription,
      "UPDATE MainTable SET FILE_EXIST=1, CREATE_DATE=?, UPDATE_DATE=? WHERE FILE_ID=?",
      times->created, times->modified, file_id);
}

}  // namespace vtdb
