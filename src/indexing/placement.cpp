#include "indexing/placement.h"

#include "database/ids.h"
#include "database/part_path.h"
#include "platform/format.h"

namespace vtdb {

bool PlaceInFolders(Database& database, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content) {
  CMainTable& main = content.main;
  const PartFolders names = LocatePartFile(path, main.kind);
  const auto refuse = [&](int number, std::wstring_view suffix, std::wstring_view name) {
    database.log().WriteLog(
        Format(L"CVTDB_Lib::%s error %d フォルダが無いので追加しない %s", method, number, suffix));
    database.log().WriteLog(name);
    return false;
  };
  const auto find = [&](const NameLookup& folders, std::wstring_view name, int& id) {
    id = GetIDFromTable(database, main.kind, folders, name);
    return id >= 0;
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

void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path) {
  const int number = kind == kKindPart ? 1 : kind == kKindMaterial ? 2 : 3;
  log.WriteLog(Format(L"CVTDB_Lib::%s error %d ファイルがない", method, number));
  log.WriteLog(path);
}

}  // namespace vtdb
