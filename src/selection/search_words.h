#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "product/host_context.h"

namespace vtdb {

// A part must match every word of a search, each as it stands or by its synonym.
struct SearchWord {
  std::wstring text;     // normalised
  std::wstring synonym;  // empty for none
};

using SearchWords = std::vector<SearchWord>;

// No value for a text of which normalising leaves nothing.
std::optional<SearchWords> SplitSearchWords(std::wstring_view text, bool japanese_names);

// A piece of SQL with the values of its parameters ?1, ?2 and so on.
struct BoundSql {
  std::string text;
  std::vector<std::wstring> values;
};

// Conditions on MainTable, each after " AND ". A Japanese word may stand anywhere in one of a
// part's texts, an English one only as a whole word. An ASCII % or _ is a wildcard.
BoundSql BuildSearchCondition(const SearchWords& words, const HostContext& host);

}  // namespace vtdb
