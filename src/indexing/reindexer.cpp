#include "indexing/reindexer.h"

#include "database/file_rows.h"
#include "database/ids.h"
#include "database/transaction.h"
#include "indexing/file_presence.h"
#include "indexing/placement.h"
#include "indexing/row_finder.h"
#include "indexing/side_car.h"
#include "platform/format.h"
#include "platform/paths.h"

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

}  // namespace

bool Reindexer::UpdateIndexCore(const FileChange& change, bool with_level4) {
  const std::wstring& new_path = change.new_file.path;
  const std::optional<int> kind = KindOfFile(new_path.empty() ? change.old_file.path : new_path);
  Database& database = context_.database;
  if (!IsComplete(change) || !kind || !database.EnsureConnected()) return false;
  try {
    std::optional<Content> content = ReadAhead(change, *kind);
    Transaction transaction(database.connection());
    bool new_place_taken = false;
    const std::optional<FileLookup> old_file = LookUp(change.old_file, *kind, nullptr);
    bool* const may_get_row = change.mode == kDeleted ? nullptr : &new_place_taken;
    const std::optional<FileLookup> new_file =
        old_file ? LookUp(change.new_file, *kind, may_get_row) : std::nullopt;
    if (!new_file) return false;

    if (RetiresOldFile(change.mode)) results_.SetFileExist(change.old_file.row, false);
    if (change.mode != kDeleted) results_.SetFileExist(change.new_file.row, true);
    const Job job{change, *kind, with_level4, *old_file, *new_file, new_place_taken};
    if (!Apply(job, std::move(content))) return false;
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

// No value when the lookup fails, or a folder of levels 1 to 3 of the path is not registered there.
// Nor for a file without a row that would get one, where its level-4 or maker folder is not: a row
// without that folder would stand for a file above it. A level-4 folder of another spelling only
// leaves such a file without one.
std::optional<FileLookup> Reindexer::LookUp(const FileChange::File& file, int kind,
                                            bool* place_taken) {
  if (file.path.empty()) return FileLookup();
  const bool maker_layout = context_.switches.qel_mode;
  FilePlace place;
  const int unplaced = Place(context_, file.path, kind, maker_layout, place);
  if (unplaced != 0 && unplaced < 4) return {};

  FileRowFinder finder(context_);
  const std::optional<IndexedFile> row = finder.Find(file.path, kind);
  const FolderChainKey chain = row ? RewrittenChain(*row, place.chain) : place.chain;
  FileLookup lookup{.folder1_id = chain.folder1_id,
                    .folder2_id = chain.folder2_id,
                    .folder3_id = chain.folder3_id,
                    .found = row.has_value(),
                    .file_id = row ? row->file_id : 0,
                    .maker_id = place.maker_id};
  if (!row && place_taken) {
    if (unplaced != 0 && !place.level4_spelled_otherwise) return {};
    *place_taken = finder.IsPlaceTaken(file.path, place);
  }
  if (maker_layout) return lookup;
  if (row) {
    FindLevel4Link(context_.database, file.folder4_id, lookup);
  } else {
    // Without its level-4 folder, a new row would not lead back to a file that lies in one.
    lookup.folder4_id = file.folder4_id > 0 ? file.folder4_id : place.folder4_id;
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
  // The file cannot be told from that row's, whose own file it is not.
  if (!job.new_file.found && job.new_place_taken) return true;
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
  if (const std::optional<FileTimes> times = GetFileTimes(path, Sharing::kShared)) {
    main.create_date = times->created;
    main.update_date = times->modified;
  }
  return WriteFileRows(database, content, place.found ? WriteMode::kUpdate : WriteMode::kInsert,
                       context_.host, context_.maps);
}

}  // namespace vtdb
