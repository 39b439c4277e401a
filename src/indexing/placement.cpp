#include "indexing/placement.h"

#include "database/ids.h"
#include "database/part_path.h"
#include "platform/format.h"
#include "platform/system_text.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// Follows a file's path from the data folder down through registered folders. Once a folder does
// not lie next on the path, none below it does.
class FolderTrail {
 public:
  FolderTrail(const IndexContext& context, std::wstring_view path, int kind)
      : context_(context), kind_(kind), rest_(path) {
    // The data folder loses only its closing backslash: the name of a share begins with two, as
    // does a path in the long form.
    std::wstring_view data_folder = context.host.common_data_path;
    while (data_folder.ends_with(L'\\')) data_folder.remove_suffix(1);
    Step(data_folder);
  }

  // Throws DbError.
  bool Enter(const NameLookup& folders, int id) {
    std::optional<std::wstring> name = FindName(context_.database.connection(), kind_, folders, id);
    if (!name) return on_path_ = false;
    if (folders.table == kFolder2ByName.table) {
      name = Folder2DiskName(id, *name, context_.switches.edition_d);
    }
    return Step(Trim(*name, L"\\"));
  }

 private:
  bool Step(std::wstring_view name) {
    on_path_ = on_path_ && rest_.size() > name.size() && rest_[name.size()] == L'\\' &&
               EqualsIgnoreCase(rest_.substr(0, name.size()), name);
    if (on_path_) rest_.remove_prefix(name.size() + 1);
    return on_path_;
  }

  const IndexContext& context_;
  const int kind_;
  std::wstring_view rest_;
  bool on_path_ = true;
};

}  // namespace

bool PlaceInFolders(const IndexContext& context, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content) {
  Database& database = context.database;
  CMainTable& main = content.main;
  const PartFolders names = LocatePartFile(path, main.kind);
  const auto refuse = [&](int number, std::wstring_view suffix, std::wstring_view name) {
    database.log().WriteLog(
        Format(L"CVTDB_Lib::%s error %d フォルダが無いので追加しない %s", method, number, suffix));
    database.log().WriteLog(name);
    return false;
  };
  FolderTrail trail(context, path, main.kind);
  const auto find = [&](const NameLookup& folders, std::wstring_view name, int& id) {
    id = GetIDFromTable(database, main.kind, folders, name);
    return id >= 0 && trail.Enter(folders, id);
  };

  if (!find(kFolder1ByPath, names.root, main.folder1_id)) return refuse(5, L"1", names.root);
  if (!find(kFolder2ByName, names.level2, main.folder2_id)) return refuse(6, L"3", names.level2);
  if (!names.level3.empty() && !find(kFolder3ByName, names.level3, main.folder3_id)) {
    return refuse(7, L"4", names.level3);
  }

  // In the maker-folder layout the folder names the maker, whatever the file says.
  if (fourth.is_maker) main.maker_id = 0;
  if (names.level4.empty()) return true;
  if (fourth.is_maker) main.maker_id = GetIDFromTable(database, kMakerByName, names.level4);
  const bool registered = fourth.is_maker
                              ? main.maker_id > 0
                              : find(kFolder4ByName, names.level4, content.main2.folder4_id);
  return registered || refuse(fourth.error_number, fourth.error_suffix, names.level4);
}

bool LiesInFolders(const IndexContext& context, std::wstring_view path,
                   const FolderChainKey& chain) {
  FolderTrail trail(context, path, chain.kind);
  return trail.Enter(kFolder1ByPath, chain.folder1_id) &&
         trail.Enter(kFolder2ByName, chain.folder2_id) &&
         (chain.folder3_id == 0 || trail.Enter(kFolder3ByName, chain.folder3_id));
}

void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path) {
  const int number = kind == kKindPart ? 1 : kind == kKindMaterial ? 2 : 3;
  log.WriteLog(Format(L"CVTDB_Lib::%s error %d ファイルがない", method, number));
  log.WriteLog(path);
}

}  // namespace vtdb
