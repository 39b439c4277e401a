#include "indexing/file_adder.h"

#include <algorithm>

#include "database/file_rows.h"
#include "database/ids.h"
#include "database/transaction.h"
#include "indexing/folder_walk.h"
#include "indexing/thumbnail_colors.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

constexpr std::wstring_view kMethod = L"AddPartsEx";
constexpr std::wstring_view kTestFailed = L"CVTDB_Lib::AddPartsEx error 0";
constexpr FourthLevel kLevel4OfOneFile{false, 8, L"6"};
constexpr FourthLevel kLevel4OfWalk{false, 8, L"5"};

// A batch ends at either bound. They limit how long the write lock is held, and the memory in use.
constexpr size_t kBatchFiles = 100;
constexpr size_t kBatchBytes = 8 * 1024 * 1024;

bool IsSupportedKind(int kind) {
  return kind == kKindPart || kind == kKindMaterial || kind == kKindOther3 || kind == kKindOther4;
}

}  // namespace

FileResult FileAdder::AddPartsEx(const std::wstring& path) {
  Database& database = context_.database;
  Log& log = database.log();
  log.WriteLog(Format(L"CVTDB_Lib::AddPartsEx strFilePath[%s]", path));
  const std::optional<FileTimes> times = GetFileTimes(path, Sharing::kExclusive);
  if (!times) return FileResult::kCannotOpen;
  const std::optional<int> kind = KindOfFile(path);
  if (!kind) LogUnsupported(path);
  if (!kind || !database.EnsureConnected()) return FileResult::kFailed;

  const PathParts parts = SplitPath(path);
  log.WriteLog(parts.base);
  try {
    FileRowFinder finder(context_);
    if (finder.Find(path, *kind)) {
      log.WriteLog(Format(L"%s 既存パーツ", parts.base));
      return FileResult::kDone;
    }
    if (!finder.met_namesake()) log.WriteLog(L"追加対象!");
    std::optional<NewFile> file = Read(path, *kind, *times, RecordBuilder::Colors::kClassify);
    if (!file) return FileResult::kFailed;

    Transaction transaction(database.connection());
    const FourthLevel& fourth = context_.switches.qel_mode ? kMakerLevel : kLevel4OfOneFile;
    const Stored stored = Store(finder, *file, fourth);
    if (stored == Stored::kPlaceTaken) log.WriteLog(Format(L"%s 既存パーツ", parts.base));
    if (stored != Stored::kYes && stored != Stored::kPlaceTaken) return FileResult::kFailed;
    transaction.Commit();
    return FileResult::kDone;
  } catch (const DbError& error) {
    database.LogError(kTestFailed, error, LogLines::kDescription);
    return FileResult::kFailed;
  }
}

bool FileAdder::AddFiles(int kind, int level, int folder_id) {
  Database& database = context_.database;
  if (!database.EnsureConnected()) return false;
  const DisconnectAtEnd disconnect(database);
  try {
    const std::vector<std::wstring> paths = CollectFolderFiles(context_, kind, level, folder_id);
    FileRowFinder finder(context_);
    bool all_written = true;
    for (std::span<const std::wstring> rest = paths; !rest.empty();) {
      std::vector<NewFile> batch = ReadBatch(finder, rest, kind, level);
      if (!batch.empty() && !StoreBatch(finder, batch)) all_written = false;
    }
    return all_written;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::AddFiles error", error);
    return false;
  }
}

std::optional<FileAdder::NewFile> FileAdder::Read(const std::wstring& path, int kind,
                                                  const FileTimes& times,
                                                  RecordBuilder::Colors colors) {
  std::optional<Content> content = builder_.Build(path, kind, {}, colors);
  if (!content) {
    LogUnreadableFile(context_.database.log(), kMethod, kind, path);
    return {};
  }
  content->main.create_date = content->main.update_date = times.modified;
  return NewFile{path, std::move(*content)};
}

std::optional<FileAdder::NewFile> FileAdder::ReadIfNew(FileRowFinder& finder,
                                                       const std::wstring& path, int kind,
                                                       int level) {
  if (level < 1 || level > 3) {
    context_.database.LogError(kTestFailed, DbError(Format("there is no level %d", level)),
                               LogLines::kStatementAndDescription);
    return {};
  }
  // The test comes first, so that a walk which finds nothing new opens no file.
  if (finder.Find(path, kind)) return {};
  const std::optional<FileTimes> times = GetFileTimes(path, Sharing::kExclusive);
  if (!times) return {};
  if (IsSupportedKind(kind)) return Read(path, kind, *times, RecordBuilder::Colors::kLeaveToCaller);
  LogUnsupported(path);
  return {};
}

std::vector<FileAdder::NewFile> FileAdder::ReadBatch(FileRowFinder& finder,
                                                     std::span<const std::wstring>& paths, int kind,
                                                     int level) {
  // While this row is open, all lookups share one read lock instead of each taking its own. It
  // keeps no writer waiting.
  Statement snapshot(context_.database.connection(), "SELECT 1 FROM sqlite_schema");
  snapshot.Step();

  std::vector<NewFile> batch;
  size_t bytes = 0;
  for (size_t count = 0; !paths.empty() && count < kBatchFiles && bytes < kBatchBytes; ++count) {
    if (std::optional<NewFile> file = ReadIfNew(finder, paths.front(), kind, level)) {
      bytes += file->content.main.thumbnail.size();
      batch.push_back(std::move(*file));
    }
    paths = paths.subspan(1);
  }
  std::vector<ClassifiedRow> rows;
  rows.reserve(batch.size());
  for (NewFile& file : batch) rows.push_back({&file.content.main});
  ClassifyThumbnails(rows);
  // Such a file counts as one that could not be read.
  std::erase_if(batch, [&](const NewFile& file) {
    const bool failed = std::any_of(rows.begin(), rows.end(), [&](const ClassifiedRow& row) {
      return row.out_of_memory && row.main == &file.content.main;
    });
    if (failed) LogUnreadableFile(context_.database.log(), kMethod, kind, file.path);
    return failed;
  });
  return batch;
}

FileAdder::Stored FileAdder::Store(FileRowFinder& finder, NewFile& file,
                                   const FourthLevel& fourth) {
  Database& database = context_.database;
  // Another process may have added the file while it was being read.
  if (finder.Find(file.path, file.content.main.kind)) return Stored::kYes;
  FilePlace place;
  if (!PlaceInFolders(context_, kMethod, file.path, fourth, file.content, place)) {
    return Stored::kNotPlaced;
  }
  // A second row there could not be told from the first.
  if (finder.IsPlaceTaken(file.path, place)) return Stored::kPlaceTaken;
  const std::optional<int> file_id = GetNewFileID(database);
  if (!file_id) return Stored::kWriteFailed;
  file.content.SetFileId(*file_id);
  return WriteFileRows(database, file.content, WriteMode::kInsert, context_.host, context_.maps)
             ? Stored::kYes
             : Stored::kWriteFailed;
}

bool FileAdder::StoreBatch(FileRowFinder& finder, std::span<NewFile> files) {
  Transaction transaction(context_.database.connection());
  bool all_written = true;
  for (NewFile& file : files) {
    if (Store(finder, file, kLevel4OfWalk) == Stored::kWriteFailed) all_written = false;
  }
  transaction.Commit();
  return all_written;
}

void FileAdder::LogUnsupported(std::wstring_view path) {
  context_.database.log().WriteLog(L"CVTDB_Lib::AddPartsEx error 4 対応していない形式");
  context_.database.log().WriteLog(path);
}

}  // namespace vtdb
