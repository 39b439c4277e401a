#include "indexing/indexed_file.h"

#include "database/schema.h"
#include "indexing/disk_presence.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// A level-3 folder used to be looked up by its name alone when a file was added, so a row may carry
// the id of a namesake under another parent. That id still tells the name of the file's folder.
constexpr char kQuery[] =
    "SELECT MainTable.FILE_ID, MainTable.KIND, MainTable.FOLDER1_ID, MainTable.FOLDER2_ID, "
    "MainTable.FOLDER3_ID, MainTable.FILE_EXIST, MainTable.MAKER_ID, MainTable.ORIGINAL, %s, "
    "FolderTable1.PATH, FolderTable2.ORIGINAL, "
    "coalesce(FolderTable3.ORIGINAL, (SELECT ORIGINAL FROM FolderTable3 AS Namesake "
    "WHERE Namesake.FOLDER3_ID = MainTable.FOLDER3_ID AND Namesake.KIND = MainTable.KIND)), %s, "
    "%s, "
    "FolderTable3.rowid IS NULL AND coalesce(MainTable.FOLDER3_ID, 0) <> 0 "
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

}  // namespace

IndexedFileQuery::IndexedFileQuery(const IndexContext& context, std::string_view condition,
                                   InstalledName installed_name)
    : context_(context),
      statement_(context.database.connection(), BuildQuery(context, condition, installed_name)) {}

IndexedFile IndexedFileQuery::CurrentRow() const {
  constexpr int kMakerColumn = 12;
  constexpr int kLevel4Column = 13;
  constexpr int kLevel3ElsewhereColumn = 14;
  const Statement& row = statement_.current();
  IndexedFile file{.file_id = row.Int(0),
                   .chain = {row.Int(1), row.Int(2), row.Int(3), row.Int(4)},
                   .file_exist = row.Int(5) != 0,
                   .maker_id = row.Int(6),
                   .level3_elsewhere = row.Int(kLevel3ElsewhereColumn) != 0,
                   .name = row.Text(7),
                   .installed_name = row.Text(8),
                   .stored_names = {row.Text(9), row.Text(10), row.Text(11)}};
  const PartFolders& names = file.stored_names;
  file.folder = JoinPath(
      {Folder2Path(context_, names.root, file.chain.folder2_id, names.level2), names.level3});

  if (!row.IsNull(kMakerColumn)) file.maker = row.Text(kMakerColumn);
  for (const std::wstring_view name : Split(row.Text(kLevel4Column), L'\\')) {
    if (!name.empty()) file.level4_folders.emplace_back(name);
  }
  return file;
}

}  // namespace vtdb
