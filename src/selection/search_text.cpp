#include "selection/search_text.h"

#include "platform/system_text.h"
#include "platform/text.h"

namespace vtdb {

std::wstring NormalizeSearchText(std::wstring_view text, bool japanese_names) {
  constexpr std::wstring_view kFullWidthBlank = L"\u3000";
  const std::wstring mapped =
      MapString(text, LCMAP_KATAKANA | LCMAP_UPPERCASE | (japanese_names ? LCMAP_FULLWIDTH : 0));
  return ReplaceAll(Trim(mapped, kFullWidthBlank), kFullWidthBlank, L" ");
}

}  // namespace vtdb
