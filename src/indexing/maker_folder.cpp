#include "indexing/maker_folder.h"

#include <algorithm>
#include <span>

#include "database/ids.h"
#include "database/statement.h"
#include "platform/canonical_path.h"

namespace vtdb {

std::vector<std::wstring> MakerFolderNames(const std::wstring& maker) {
  std::vector<std::wstring> names{maker};
  if (maker == kMakerInKatakana) names.emplace_back(kMakerInLatin);
  return names;
}

MakerOfFolder FindMakerOfFolder(Connection& connection, std::wstring_view folder_name) {
  // The makers that the name finds through the fold, as a lookup by name does, the first first;
  // NAIKI finds ナイキ after any maker of its own name.
  const std::wstring_view names[] = {folder_name, kMakerInKatakana};
  const size_t lookups = SamePath(folder_name, kMakerInLatin) ? 2 : 1;
  MakerOfFolder found;
  for (const std::wstring_view name : std::span(names, lookups)) {
    for (Statement row(connection,
                       "SELECT MAKER_ID, JP FROM MakerTable WHERE JP = ? ORDER BY rowid", name);
         row.Step();) {
      found.met_name = true;
      const auto is_folder = [&](const std::wstring& own) { return SamePath(own, folder_name); };
      if (std::ranges::any_of(MakerFolderNames(row.Text(1)), is_folder)) {
        found.maker_id = row.Int(0);
        return found;
      }
    }
  }
  return found;
}

}  // namespace vtdb
