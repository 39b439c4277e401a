/*
 * Lists a changer's styles as rows that are made on demand. The constructor picks a folder name
 * from the string table by the id, and Read() puts a style into half-width form and looks for its
 * folder afresh under the common data path. With another id styles_ stays empty, so count() is 0
 * and no index is valid for Read().
 */
#include "selection/style_changer.h"

#include "platform/folder_listing.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "product/string_table.h"
#include "selection_ids.h"

namespace vtdb {
namespace {

// A style's folder is named like "01ﾓﾀﾞﾝ".
constexpr size_t kFolderPrefixLength = 2;

}  // namespace

StyleChanger::StyleChanger(std::wstring common_data_path, int folder2_id,
                           std::vector<std::wstring> styles)
    : common_data_path_(std::move(common_data_path)) {
  if (folder2_id != kExteriorFolder2Id && folder2_id != kInteriorFolder2Id) return;
  changer_folder_ =
      LoadText(folder2_id == kExteriorFolder2Id ? IDS_EXTERIOR_CHANGER : IDS_INTERIOR_CHANGER);
  styles_ = std::move(styles);
}

std::optional<PARTNAME2> StyleChanger::Read(int index, RowStorage& storage,
                                            std::atomic<LoaderStep>& /*step*/) {
  const std::wstring style = ToHalfWidth(styles_[index]);
  return PARTNAME2{.file_name = storage.Keep(style),
                   .folder_path = storage.Keep(FindStyleFolder(style))};
}

std::wstring StyleChanger::FindStyleFolder(std::wstring_view style) const {
  // Each name starts with an empty text, so without this the first folder with a long enough name
  // would match.
  if (style.empty()) return {};
  for (const FolderEntry& entry : ListFolder(JoinPath({common_data_path_, changer_folder_}))) {
    const std::wstring_view name = entry.name;
    // substr() throws when it starts past the end, so the length is tested first. For 01ﾓﾀﾞﾝ, the
    // style ﾓﾀﾞﾝ matches.
    if (entry.is_folder && name.size() > kFolderPrefixLength &&
        name.substr(kFolderPrefixLength).starts_with(style)) {
      return Format(L"%s\\%s\\", changer_folder_, name);
    }
  }
  return {};
}

}  // namespace vtdb
