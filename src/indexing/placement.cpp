#include "indexing/placement.h"

#include <algorithm>

#include "database/part_path.h"
#include "database/schema.h"
#include "indexing/folder_trail.h"
#include "indexing/maker_folder.h"
#include "platform/format.h"
#include "platform/paths.h"

namespace vtdb {

int Place(const IndexContext& context, std::wstring_view path, int kind, bool maker_layout,
          FilePlace& place) {
  place = {.chain = {.kind = kind}};
  FolderChainKey& chain = place.chain;
  const PartFolders names = LocatePartFile(path, kind);
  FolderTrail trail(context, path, kind);
  const auto enter = [&](int level, std::wstring_view name, int& id) {
    const std::optional<int> found = trail.Enter(level, name, chain);
    id = found.value_or(0);
    return found.has_value();
  };
  // Where a file of the path's name lies in the folders entered, and in the maker's folder after
  // them where it has one.
  const auto placed = [&](bool in_maker_folder) {
    const std::wstring_view rest = trail.rest().value_or(path);
    const size_t folders = path.size() - rest.size() + (in_maker_folder ? rest.find(L'\\') + 1 : 0);
    place.own_path = std::wstring(path.substr(0, folders)) + std::wstring(SplitPath(path).name);
    return 0;
  };

  if (!enter(1, names.root, chain.folder1_id)) return 1;
  if (!enter(2, names.level2, chain.folder2_id)) return 2;
  if (!names.level3.empty() && !enter(3, names.level3, chain.folder3_id)) return 3;
  if (names.level4.empty()) return placed(false);
  if (maker_layout) {
    const MakerOfFolder maker = FindMakerOfFolder(context.database.connection(), names.level4);
    place.maker_id = std::max(maker.maker_id.value_or(0), 0);
    return place.maker_id > 0 ? placed(true) : 4;
  }
  // The template has no FolderTable4: a catalogue without one has no level-4 folder.
  if (!TableExists(context.database.connection(), L"FolderTable4")) return 4;
  if (!enter(4, names.level4, place.folder4_id)) {
    place.level4_spelled_otherwise = trail.met_name();
    return 4;
  }
  place.level4 = names.level4;
  return placed(false);
}

bool PlaceInFolders(const IndexContext& context, std::wstring_view method, std::wstring_view path,
                    const FourthLevel& fourth, Content& content, FilePlace& place) {
  CMainTable& main = content.main;
  const int unplaced = Place(context, path, main.kind, fourth.is_maker, place);
  main.folder1_id = place.chain.folder1_id;
  main.folder2_id = place.chain.folder2_id;
  main.folder3_id = place.chain.folder3_id;
  content.main2.folder4_id = place.folder4_id;
  // In the maker-folder layout the folder names the maker, whatever the file says.
  if (fourth.is_maker) main.maker_id = place.maker_id;
  if (unplaced == 0) return true;

  const PartFolders names = LocatePartFile(path, main.kind);
  const auto refuse = [&](int number, std::wstring_view suffix, std::wstring_view name) {
    Log& log = context.database.log();
    log.WriteLog(
        Format(L"CVTDB_Lib::%s error %d フォルダが無いので追加しない %s", method, number, suffix));
    log.WriteLog(name);
    return false;
  };
  switch (unplaced) {
    case 1:
      return refuse(5, L"1", names.root);
    case 2:
      return refuse(6, L"3", names.level2);
    case 3:
      return refuse(7, L"4", names.level3);
    default:
      return refuse(fourth.error_number, fourth.error_suffix, names.level4);
  }
}

void LogUnreadableFile(Log& log, std::wstring_view method, int kind, std::wstring_view path) {
  const int number = kind == kKindPart ? 1 : kind == kKindMaterial ? 2 : 3;
  log.WriteLog(Format(L"CVTDB_Lib::%s error %d ファイルがない", method, number));
  log.WriteLog(path);
}

}  // namespace vtdb
