#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/id_maps.h"
#include "product/host_context.h"
#include "product/log.h"
#include "selection/search_words.h"
#include "selection/size_text.h"

namespace vtdb {

// The slots' numbers, which are also the types of the lists of choices.
enum FilterType : int {
  kMakerFilter,   // by id
  kWidthFilter,   // by size text
  kColorFilter,   // by id
  kHeightFilter,  // by size text
  kStyleFilter,   // by the name of a style family
  kWordFilter,
  kFilterCount,
};

// Ids of the maker filter that stand for no single maker.
inline constexpr int kAllMakers = -1;
inline constexpr int kBranded = -2;
inline constexpr int kNonBranded = -3;

struct FilterSlot {
  std::wstring text;
  int id = -1;
};

struct FilterState {
  std::array<FilterSlot, kFilterCount> slots;
  SearchWords search_words;
};

// In the calling thread's resource language.
SizeWords LoadSizeWords();

// What narrows a selection besides its folders. For the host's thread only.
class Filters {
 public:
  Filters(const HostContext& host, const StyleList& style_list, Log& log)
      : host_(host), style_list_(style_list), log_(log) {}

  // False when there is no such slot. An empty search text leaves the words as they are.
  bool SetFilter(int slot, std::wstring_view text);
  bool SetFilterByID(int slot, int id);
  void DeleteFilter(int slot);
  void ResetFilter() { state_ = {}; }

  const FilterState& state() const { return state_; }
  void Restore(FilterState state) { state_ = std::move(state); }

  // The styles of the family that the style filter names.
  std::vector<std::wstring> ChosenStyles() const;

  // All six slots as conditions on MainTable, each after " AND ".
  BoundSql MakeFilterCondition() const;

 private:
  std::string GetStyleCondision() const;

  const HostContext& host_;
  const StyleList& style_list_;
  Log& log_;
  FilterState state_;
};

}  // namespace vtdb
