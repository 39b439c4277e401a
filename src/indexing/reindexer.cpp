#include "indexing/reindexer.h"

#include "database/file_rows.h"
#include "database/ids.h"
#include "database/schema.h"
#include "database/transaction.h"
#include "indexing/disk_presence.h"
#include "indexing/file_presence.h"
#include "indexing/indexed_file.h"
#include "indexing/placement.h"
#include "indexing/side_car.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"

namespace vtdb {
namespace {

using enum FileChange::Mode;

bool RetiresOldFile(FileChange::Mode mode) { return mode == kMoved || mode == kDeleted; }

bool IsComplete(const FileChange& change) {
  if (change.mode < kMoved || change.mode > kDeleted) return false;
  const bool needs_old = RetiresOldFile(change.mode) || change.mode == kCopied;
  if (needs_old && change.old_file.path.empty()) return false;
  const std::wstring& new_path = change.new_file.path;
  return change.mode == kDeleted || (!new_path.empty() && new_path.size() <= kMaxPathLength);
}

// Without its level-4 folder, a new row would not lead back to a file that lies in one. A folder
// registered under the name in another width or kana is not the file's.
int Level4OfPath(Connection& connection, std::wstring_view path, int kind) {
  const std::wstring name = LocatePartFile(path, kind).level4;
  if (name.empty() || !TableExists(connection, L"FolderTable4")) return 0;
  const int id = FindId(connection, kind, kFolder4ByName, name).value_or(0);
  const std::optional<std::wstring> stored = FindName(connection, kind, kFolder4ByName, id);
  return stored && EqualsIgnoreCase(*stored, name) ? id : 0;
}

// Whether the row that the ids of `path` lead to stands for another file: one whose name is the
// file's only under the catalogue's fold, or one that is still on disk. Rows cannot tell apart the
// files in level-4 folders that are not registered.
bool IsRowOfNamesake(const IndexContext& context, int file_id, std::wstring_view path, int kind) {
  const auto rows = IndexedFileQuery(context, "MainTable.FILE_ID = ?").Run(file_id);
  if (rows.empty()) return false;
  if (!EqualsIgnoreCase(rows[0].name, SplitPath(path).name)) return true;
  if (!LocatePartFile(path, kind).level4.empty() &&
      Level4OfPath(context.database.connection(), path, kind) == 0) {
    return false;
  }
  return TestPresence(context, rows[0].PossibleFolders(), rows[0].name) == Presence::kPresent;
}

}  // namespace

bool Reindexer::UpdateIndexCore(const FileChange& change, bool with_level4) {
  const std::wstring& new_path = change.new_file.path;
  const std::optional<int> kind = KindOfFile(new_path.empty() ? change.old_file.path : new_path);
  Database& database = context_.database;
  if (!IsComplete(change) || !kind || !database.EnsureConnected()) return false;
  try {
    std::optional<Content> content = ReadAhead(change, *kind);
    Transaction transaction(database.connection());
    const std::optional<FileLookup> old_file = LookUp(change.old_file, *kind);
    const std::optional<FileLookup> new_file =
        old_file ? LookUp(change.new_file, *kind) : std::nullopt;
    if (!new_file) return false;

    if (RetiresOldFile(change.mode)) results_.SetFileExist(change.old_file.row, false);
    if (change.mode != kDeleted) results_.SetFileExist(change.new_file.row, true);
    if (!Apply({change, *kind, with_level4, *old_file, *new_file}, std::move(content)))
      return false;
    transaction.Commit();

    const bool built = change.mode == kRewritten || (!old_file->found && !new_file->found);
    if (change.mode != kDeleted && !(built && with_level4)) {
      context_.maps.InitInfoTableMap(database, context_.host);
    }
    return true;
  } catch (const DbError& error) {
    database.LogError(Format(L"CVTDB_Lib::UpdateIndex%s error", with_level4 ? L"4" : L""), error);
    return false;
  }
}

// Reads the new file if it looks as though it will be needed, so that other processes do not wait
// for the model library. The lookups under the write lock have the last word.
std::optional<Content> Reindexer::ReadAhead(const FileChange& change, int kind) {
  if (change.mode == kDeleted) return {};
  if (change.mode != kRewritten) {
    FileRowFinder finder(context_);
    if (finder.Find(change.new_file.path, kind) || finder.Find(change.old_file.path, kind))
      return {};
  }
  return builder_.Build(change.new_file.path, kind, change.side_car);
}

// No value when the lookup fails, or one of the path's folders is not registered.
std::optional<FileLookup> Reindexer::LookUp(const FileChange::File& file, int kind) {
  if (file.path.empty()) return FileLookup();
  Database& database = context_.database;
  std::optional<FileLookup> lookup =
      context_.switches.qel_mode ? IsRecordExistForQELEvent(database, file.path, kind)
                                 : IsRecordExist(database, file.path, kind, file.folder4_id);
  if (!lookup) database.DisconnectDB();
  if (!lookup || lookup->folder1_id < 0 || lookup->folder2_id < 0 || lookup->folder3_id < 0) {
    return {};
  }
  // Folders of those names elsewhere on disk are not the file's: it would take another's row.
  if (!LiesInFolders(context_, file.path,
                     {kind, lookup->folder1_id, lookup->folder2_id, lookup->folder3_id})) {
    return {};
  }

  // That lookup goes by ids. It misses a file whose level-3 name is registered under another parent
  // too, and cannot tell namesakes in two level-4 folders apart.
  const std::optional<IndexedFile> row = FileRowFinder(context_).Find(file.path, kind);
  if (row) {
    if (lookup->found && lookup->file_id == row->file_id) return lookup;
    lookup = FileLookup{.folder1_id = row->chain.folder1_id,
                        .folder2_id = row->chain.folder2_id,
                        .folder3_id = row->chain.folder3_id,
                        .found = true,
                        .file_id = row->file_id,
                        .maker_id = lookup->maker_id};
    if (!context_.switches.qel_mode) FindLevel4Link(database, file.folder4_id, *lookup);
  } else if (lookup->found && IsRowOfNamesake(context_, lookup->file_id, file.path, kind)) {
    lookup = FileLookup{.folder1_id = lookup->folder1_id,
                        .folder2_id = lookup->folder2_id,
                        .folder3_id = lookup->folder3_id,
                        .folder4_id = context_.switches.qel_mode ? 0 : file.folder4_id,
                        .maker_id = lookup->maker_id};
  }
  return lookup;
}

bool Reindexer::Apply(const Job& job, std::optional<Content> content) {
  const FileChange& change = job.change;
  if (RetiresOldFile(change.mode) && job.old_file.found &&
      !MarkFileMissing(context_.database, job.old_file.file_id)) {
    return false;
  }
  if (change.mode == kDeleted) return true;
  if (change.mode != kRewritten && job.new_file.found) return Refresh(job);
  if (change.mode != kRewritten && job.old_file.found) {
    std::optional<Content> copy = CopyRows(job);
    return copy && WriteRows(job, *copy);
  }
  if (!content) content = builder_.Build(change.new_file.path, job.kind, change.side_car);
  if (!content) return false;
  content->main.order_num = 1;
  return WriteRows(job, *content);
}

bool Reindexer::Refresh(const Job& job) {
  Database& database = context_.database;
  const FileLookup& from = job.old_file;
  const FileLookup& to = job.new_file;
  const FileChange::Mode mode = job.change.mode;
  if (!MarkFilePresent(database, to.file_id,
                       GetFileTimes(job.change.new_file.path, Sharing::kShared))) {
    return false;
  }

  // Both paths lead to one row when only the file's level-4 folder has changed.
  const bool relinks = job.with_level4 && (mode == kMoved || mode == kCopied) && from.found &&
                       from.file_id == to.file_id && from.folder4_id != to.folder4_id;
  if (!relinks) return true;
  if (mode == kMoved && from.has_main_table2_row &&
      !DeleteMainTable2(database, {from.file_id, from.folder4_id})) {
    return false;
  }
  return InsertMainTable2(database, {to.file_id, to.folder4_id},
                          to.has_main_table2_row ? WriteMode::kUpdate : WriteMode::kInsert);
}

std::optional<Content> Reindexer::CopyRows(const Job& job) {
  Database& database = context_.database;
  Content content;
  if (!ReadMainTable(database, job.old_file.file_id, content.main)) return {};
  ReadInfoTable(database, job.old_file.file_id, content.info);  // a file may have none
  SetFileName(content, job.change.new_file.path);
  content.main.file_exist = true;
  content.main.cloud_id = GetCloudIDFromXml(job.change.side_car, database.log());
  return content;
}

bool Reindexer::WriteRows(const Job& job, Content& content) {
  Database& database = context_.database;
  const std::wstring& path = job.change.new_file.path;
  const FileLookup& place = job.new_file;
  const std::optional<int> file_id = place.found ? place.file_id : GetNewFileID(database);
  if (!file_id) return false;
  content.SetFileId(*file_id);

  CMainTable& main = content.main;
  main.folder1_id = place.folder1_id;
  main.folder2_id = place.folder2_id;
  main.folder3_id = place.folder3_id;
  if (place.maker_id > 0) main.maker_id = place.maker_id;  // the maker's folder is part of the path
  content.main2.folder4_id = place.folder4_id;
  if (!place.found && place.folder4_id < 1 && !context_.switches.qel_mode) {
    content.main2.folder4_id = Level4OfPath(database.connection(), path, job.kind);
  }
  if (const std::optional<FileTimes> times = GetFileTimes(path, Sharing::kShared)) {
    main.create_date = times->created;
    main.update_date = times->modified;
  }
  return WriteFileRows(database, content, place.found ? WriteMode::kUpdate : WriteMode::kInsert,
                       context_.host, context_.maps);
}

}  // namespace vtdb
