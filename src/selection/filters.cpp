#include "selection/filters.h"

#include "platform/format.h"
#include "product/string_table.h"
#include "selection/folder_choice.h"
#include "selection/style_families.h"
#include "selection_ids.h"

namespace vtdb {
namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kFilterCount; }

std::string MakerCondition(int id) {
  if (id == kAllMakers) return {};
  if (id == kBranded) return " AND MainTable.MAKER_ID <> 0";
  return Format(" AND MainTable.MAKER_ID = %d", id == kNonBranded ? 0 : id);
}

std::string ColorCondition(int id) {
  return id < 0 ? std::string() : Format(" AND MainTable.COLOR_ID = %d", id);
}

std::string SizeCondition(std::wstring_view text) {
  if (text.empty()) return {};
  constexpr const char* kColumns[] = {"MainTable.WIDTH", "MainTable.DEPTH", "MainTable.HEIGHT"};
  const SizeRanges ranges = ParseSizeText(text, LoadSizeWords());
  std::string condition;
  for (size_t dimension = 0; dimension < ranges.size(); ++dimension) {
    const char* const column = kColumns[dimension];
    const auto [minimum, maximum] = ranges[dimension];
    if (minimum != SizeRange::kNone) {
      condition += Format(minimum == maximum ? " AND %s = %d" : " AND %s >= %d", column, minimum);
    }
    if (maximum != SizeRange::kNone && maximum != minimum) {
      // A size of 0 is one that nobody has recorded.
      condition += Format(" AND %s <= %d AND %s > 0", column, maximum, column);
    }
  }
  return condition;
}

}  // namespace

SizeWords LoadSizeWords() {
  return {{LoadText(IDS_WIDTH_LABEL), LoadText(IDS_DEPTH_LABEL), LoadText(IDS_HEIGHT_LABEL)},
          LoadText(IDS_OR_LESS),
          LoadText(IDS_OR_MORE)};
}

bool Filters::SetFilter(int slot, std::wstring_view text) {
  if (!IsSlot(slot)) return false;
  if (slot == kWordFilter) {
    if (auto words = SplitSearchWords(text, host_.japanese_names())) {
      state_.search_words = std::move(*words);
    }
  }
  const bool is_size = slot == kWidthFilter || slot == kHeightFilter;
  state_.slots[slot].text = is_size && text == LoadText(IDS_ALL_SIZES) ? L"" : text;
  return true;
}

bool Filters::SetFilterByID(int slot, int id) {
  if (!IsSlot(slot)) return false;
  state_.slots[slot].id = id;
  return true;
}

void Filters::DeleteFilter(int slot) {
  if (IsSlot(slot)) state_.slots[slot] = {};
  if (slot == kWordFilter) state_.search_words.clear();
}

std::vector<std::wstring> Filters::ChosenStyles() const {
  const std::wstring& family = state_.slots[kStyleFilter].text;
  if (family.empty() || family == LoadText(IDS_ALL_STYLES)) return {};
  return vxFamilyWiz(host_.common_data_path).FindFamily(family);
}

std::string Filters::GetStyleCondision() const {
  const std::vector<std::wstring> styles = ChosenStyles();
  if (styles.empty()) return {};
  IdList ids;
  for (const std::wstring& style : styles) {
    if (const auto found = style_list_.find(style); found != style_list_.end()) {
      ids.push_back(found->second);
    } else {
      log_.WriteLog(L"CVTDB_Lib::GetStyleCondision error");
      log_.WriteLog(style);
    }
  }
  ids.push_back(kCommonStyleId);
  return And(IsOneOf("MainTable.STYLE_ID", ids));
}

BoundSql Filters::MakeFilterCondition() const {
  const auto& slots = state_.slots;
  BoundSql sql = BuildSearchCondition(state_.search_words, host_);
  sql.text = MakerCondition(slots[kMakerFilter].id) + SizeCondition(slots[kWidthFilter].text) +
             ColorCondition(slots[kColorFilter].id) + SizeCondition(slots[kHeightFilter].text) +
             GetStyleCondision() + sql.text;
  return sql;
}

}  // namespace vtdb
