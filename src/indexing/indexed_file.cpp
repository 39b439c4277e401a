#include "indexing/indexed_file.h"

#include "database/ids.h"
#include "database/schema.h"
#include "indexing/disk_presence.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// A level-3 folder is looked up by its name alone when a file is added, so a row may carry the id
// of a namesake under another parent. That id still tells the name of the file's folder.
constexpr char kQuery[] =
    "SELECT MainTable.FILE_ID, MainTable.KIND, MainTable.FOLDER1_ID, MainTable.FOLDER2_ID, "
    "MainTable.FOLDER3_ID, MainTable.FILE_EXIST, MainTable.ORIGINAL, %s, "
    "FolderTable1.PATH, FolderTable2.ORIGINAL, "
    "coalesce(FolderTable3.ORIGINAL, (SELECT ORIGINAL FROM FolderTable3 AS Namesake "
    "WHERE Namesake.FOLDER3_ID = MainTable.FOLDER3_ID AND Namesake.KIND = MainTable.KIND)), %s, %s "
    "FROM MainTable CROSS JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
    "CROSS JOIN FolderTable2 USING (KIND, FOLDER2_ID) "
    "LEFT JOIN FolderTable3 USING (KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID) "
    "LEFT JOIN FileTable USING (FILE_ID) WHERE %s";

constexpr char kMakerName[] =
    "(SELECT coalesce(JP, '') FROM MakerTable WHERE MakerTable.MAKER_ID = MainTable.MAKER_ID)";

constexpr char kLevel4Names[] =
    "(SELECT group_concat(FolderTable4.ORIGINAL, '\\') FROM MainTable2 "
    "CROSS JOIN FolderTable4 USING (FOLDER4_ID) "
    "WHERE MainTable2.FILE_ID = MainTable.FILE_ID AND FolderTable4.KIND = MainTable.KIND)";

std::string BuildQuery(const IndexContext& context, std::string_view condition,
                       InstalledName installed_name) {
  Connection& connection = context.database.connection();
  const bool has_level4 =
      TableExists(connection, L"MainTable2") && TableExists(connection, L"FolderTable4");
  return Format(kQuery, installed_name == InstalledName::kRead ? "FileTable.ORIGINAL" : "NULL",
                context.switches.qel_mode ? kMakerName : "NULL", has_level4 ? kLevel4Names : "NULL",
                condition);
}

// The names of the folders between `folder` and `inner`, where `inner` (with its closing
// backslash) lies in or below `folder`; no value where it does not.
std::optional<std::vector<std::wstring_view>> FoldersBelow(const std::wstring& folder,
                                                           std::wstring_view inner) {
  const std::wstring outer = WithBackslash(folder);
  if (inner.size() < outer.size() || !EqualsIgnoreCase(inner.substr(0, outer.size()), outer)) {
    return {};
  }
  std::vector<std::wstring_view> names = Split(inner.substr(outer.size()), L'\\');
  names.pop_back();  // the nothing after the closing backslash
  return names;
}

}  // namespace

std::vector<std::wstring> IndexedFile::PossibleFolders() const {
  std::vector<std::wstring> folders{folder};
  for (const std::wstring& below : sub_folders) folders.push_back(JoinPath({folder, below}));
  return folders;
}

IndexedFileQuery::IndexedFileQuery(const IndexContext& context, std::string_view condition,
                                   InstalledName installed_name)
    : context_(context),
      statement_(context.database.connection(), BuildQuery(context, condition, installed_name)) {}

IndexedFile IndexedFileQuery::CurrentRow() const {
  constexpr int kMakerColumn = 11;
  constexpr int kLevel4Column = 12;
  const Statement& row = statement_.current();
  IndexedFile file{.file_id = row.Int(0),
                   .chain = {row.Int(1), row.Int(2), row.Int(3), row.Int(4)},
                   .file_exist = row.Int(5) != 0,
                   .name = row.Text(6),
                   .installed_name = row.Text(7),
                   .stored_names = {row.Text(8), row.Text(9), row.Text(10)}};
  const PartFolders& names = file.stored_names;
  file.folder = JoinPath(
      {Folder2Path(context_, names.root, file.chain.folder2_id, names.level2), names.level3});

  if (!row.IsNull(kMakerColumn)) file.maker = row.Text(kMakerColumn);
  const std::wstring below = row.Text(kLevel4Column) + L'\\' + file.maker.value_or(L"");
  for (const std::wstring_view name : Split(below, L'\\')) {
    if (!name.empty()) file.sub_folders.emplace_back(name);
  }
  return file;
}

FileRowFinder::FileRowFinder(const IndexContext& context)
    : context_(context), namesakes_(context, "MainTable.ORIGINAL = ? AND MainTable.KIND = ?") {}

std::optional<IndexedFile> FileRowFinder::Find(const std::wstring& path, int kind) {
  const PartFolders names = LocatePartFile(path, kind);
  std::vector<IndexedFile> rows = namesakes_.Run(SplitPath(path).name, kind);
  met_namesake_ = !rows.empty();
  for (IndexedFile& row : rows) {
    if (IsRowOf(row, path, names)) return std::move(row);
  }
  return {};
}

bool FileRowFinder::IsRowOf(const IndexedFile& row, const std::wstring& path,
                            const PartFolders& names) const {
  // The file's own row leads back to its path, as the file system compares names. A file in
  // another data folder, or under a name in another width or kana, is another file.
  const PathParts file = SplitPath(path);
  if (!EqualsIgnoreCase(row.name, file.name)) return false;
  const std::optional<std::vector<std::wstring_view>> below = FoldersBelow(row.folder, file.folder);
  if (!below) return false;

  // In one of the row's level-4 folders or its maker's, or further down in there.
  if (!below->empty() && IsSubFolder(row, below->front())) return true;
  // In the row's own folder, or below it in folders whose names the split does not read (a name
  // with a dot, and all below it). The row is a namesake's if there is one in a folder of its own
  // below.
  const bool in_deeper_level =
      !names.level4.empty() || (row.stored_names.level3.empty() && !names.level3.empty());
  if (!below->empty() && in_deeper_level) return false;
  const std::vector<std::wstring> folders = row.PossibleFolders();
  return TestPresence(context_, std::span(folders).subspan(1), file.name) != Presence::kPresent;
}

bool FileRowFinder::IsSubFolder(const IndexedFile& row, std::wstring_view name) const {
  for (const std::wstring& sub_folder : row.sub_folders) {
    if (EqualsIgnoreCase(sub_folder, name)) return true;
  }
  // A maker may be registered under another spelling than its folder's.
  Connection& connection = context_.database.connection();
  return row.maker && FindId(connection, kMakerByName, *row.maker) ==
                          FindId(connection, kMakerByName, ToUpper(name));
}

}  // namespace vtdb
