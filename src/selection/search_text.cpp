#include "selection/search_text.h"

#include "database/fold.h"
#include "platform/text.h"

namespace vtdb {

std::wstring NormalizeSearchText(std::wstring_view text, bool japanese_names) {
  constexpr std::wstring_view kFullWidthBlank = L"\u3000";
  // The catalogue's own mapping, not the system's, so that a word folds as the text it came from.
  const std::wstring mapped = ToSearchForm(text, japanese_names);
  return ReplaceAll(Trim(mapped, kFullWidthBlank), kFullWidthBlank, L" ");
}

}  // namespace vtdb
