#include "indexing/parts_info.h"

#include "database/file_rows.h"
#include "database/transaction.h"
#include "indexing/file_times.h"
#include "indexing/placement.h"
#include "indexing/row_finder.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace vtdb {
namespace {

constexpr std::wstring_view kMethod = L"UpdatePartsInfo";
constexpr FourthLevel kLevel4{false, 9, L"6"};

std::optional<IndexedFile> FindRow(FileRowFinder& finder, Log& log, const std::wstring& path,
                                   int kind) {
  std::optional<IndexedFile> row = finder.Find(path, kind);
  if (!finder.met_namesake()) log.WriteLog(L"index2に存在しない：updateではなくinsert対象!");
  if (!row) log.WriteLog(Format(L"%s index2に存在しない", SplitPath(path).base));
  return row;
}

// Throws DbError.
bool RewriteRows(const IndexContext& context, RecordBuilder& builder, const std::wstring& path,
                 const OleDate& modified) {
  Database& database = context.database;
  const int kind = KindOfFile(path).value_or(kKindPart);
  FileRowFinder finder(context);
  if (!FindRow(finder, database.log(), path, kind)) return true;
  std::optional<Content> content = builder.Build(path, kind);
  if (!content) {
    LogUnreadableFile(database.log(), kMethod, kind, path);
    return false;
  }

  // The id counts only under the write lock: it may have gone to another file meanwhile.
  Transaction transaction(database.connection());
  const std::optional<IndexedFile> row = FindRow(finder, database.log(), path, kind);
  if (!row) return true;
  const FourthLevel& fourth = context.switches.qel_mode ? kMakerLevel : kLevel4;
  FilePlace place;
  if (!PlaceInFolders(context, kMethod, path, fourth, *content, place)) return false;
  // The row keeps the folders that lead to its file, where two have one name.
  const FolderChainKey chain = RewrittenChain(*row, place.chain);
  CMainTable& main = content->main;
  main.folder1_id = chain.folder1_id;
  main.folder2_id = chain.folder2_id;
  main.folder3_id = chain.folder3_id;
  main.create_date = main.update_date = modified;
  content->SetFileId(row->file_id);
  if (!WriteFileRows(database, *content, WriteMode::kUpdate, context.host, context.maps)) {
    return false;
  }
  transaction.Commit();
  return true;
}

}  // namespace

FileResult UpdatePartsInfo(const IndexContext& context, RecordBuilder& builder,
                           const std::wstring& path) {
  const std::optional<FileTimes> times = GetFileTimes(path, Sharing::kExclusive);
  if (!times) return FileResult::kCannotOpen;
  Database& database = context.database;
  if (!database.EnsureConnected()) return FileResult::kFailed;
  database.log().WriteLog(SplitPath(path).base);
  try {
    if (RewriteRows(context, builder, path, times->modified)) return FileResult::kDone;
  } catch (const DbError& error) {
    database.LogError(L"CVTDB_Lib::UpdatePartsInfo error 0", error, LogLines::kDescription);
  }
  return FileResult::kFailed;
}

}  // namespace vtdb
