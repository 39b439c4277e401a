#include "selection/filter_choices.h"

#include "database/statement.h"
#include "platform/format.h"
#include "product/string_table.h"
#include "selection/filters.h"
#include "selection/selection_query.h"
#include "selection_ids.h"

namespace vtdb {
namespace {

// In the order of the colour classes and of their names.
constexpr int kSwatches[FilterChoices::kColorCount] = {
    IDP_COLOR_BROWN, IDP_COLOR_BLACK,  IDP_COLOR_WHITE, IDP_COLOR_BLUE,
    IDP_COLOR_GREEN, IDP_COLOR_YELLOW, IDP_COLOR_RED};

bool IsBelow(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// Always the Japanese names, whatever the interface language.
std::string MakerListSql(const FolderChoice& folders, const Product& product) {
  const std::string offered =
      product.switches.qel_mode
          ? std::string()
          : Format(" AND (MainTable.PV_FLG = 1 OR %s)", IsProductPart(product.clauses));
  return Format(
      "SELECT JP, MAKER_ID FROM MakerTable WHERE MAKER_ID IN (SELECT MainTable.MAKER_ID FROM "
      "MainTable%s WHERE MainTable.MAKER_ID <> 0%s%s) ORDER BY JP",
      folders.folder4_in.empty() ? "" : kMainTable2Join, BuildFolderClause(folders), offered);
}

}  // namespace

FilterChoices::FilterChoices(Database& database, const Product& product)
    : database_(database), product_(product) {
  for (int i = 0; i < kColorCount; ++i) filter_images_[i] = BitmapFromPngResource(kSwatches[i]);
}

int FilterChoices::ListUpFilterByID(int type, const FolderChoice& folders) {
  if (type == kMakerFilter) return ListUpFilter(folders);
  if (type == kWidthFilter || type == kHeightFilter) return kSizeCount;
  return type == kColorFilter ? kColorCount : 0;
}

int FilterChoices::ListUpFilter(const FolderChoice& folders) {
  // First, because the host may list the makers while a message box is shown.
  const bool connected = database_.EnsureConnected();
  makers_ = {{LoadText(IDS_ALL_MAKERS), kAllMakers}};
  if (!connected) return 0;
  try {
    for (Statement row(database_.connection(), MakerListSql(folders, product_)); row.Step();) {
      auto name = row.GetFieldString(0);
      if (name && !row.IsNull(0)) makers_.push_back({std::move(name), row.Int(1)});
    }
  } catch (const DbError& error) {
    database_.LogError(L"CVTDB_Lib::ListUpFilter error", error, LogLines::kDescription);
    database_.DisconnectDB();
    return 0;
  }
  if (!product_.switches.qel_mode) {
    makers_.push_back({LoadText(IDS_BRANDED), kBranded});
    makers_.push_back({LoadText(IDS_NON_BRANDED), kNonBranded});
  }
  return static_cast<int>(makers_.size());
}

FilterChoice FilterChoices::FilterGetAt(int type, int index) const {
  switch (type) {
    case kMakerFilter:
      return IsBelow(index, makers_.size()) ? makers_[index] : FilterChoice();
    case kWidthFilter:
    case kHeightFilter: {
      if (!IsBelow(index, kSizeCount)) return {};
      const int first_range = type == kWidthFilter ? IDS_WIDTH_RANGES : IDS_HEIGHT_RANGES;
      return {LoadText(index == 0 ? IDS_ALL_SIZES : first_range + index - 1), 0};
    }
    case kColorFilter:
      if (!IsBelow(index, kColorCount)) return {};
      return {LoadText(IDS_COLORS + index), index};
    default:
      return {.value = 0};
  }
}

Bitmap* FilterChoices::GetFilterImage(int type, int index) const {
  return type == kColorFilter && IsBelow(index, kColorCount) ? filter_images_[index].get()
                                                             : nullptr;
}

}  // namespace vtdb
