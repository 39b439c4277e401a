#include "selection/size_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

constexpr int kNone = SizeRange::kNone;
constexpr std::wstring_view kDigits = L"0123456789";
constexpr std::wstring_view kRangeSigns = L"~～-ー";
constexpr wchar_t kInchSign = L'"';

void SkipAll(std::wstring_view& text, std::wstring_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// The next number, wherever it is; 0 when there is none.
int TakeNumber(std::wstring_view& text) {
  text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
  const std::wstring_view digits = text.substr(0, text.find_first_not_of(kDigits));
  text.remove_prefix(digits.size());
  return ParseLeadingInt(digits);
}

// One number or a run of them with range signs between, and the bound that may follow.
void TakeRange(std::wstring_view& text, const SizeWords& words, SizeRange& range) {
  do {
    range.maximum = TakeNumber(text);
    if (range.minimum == kNone) range.minimum = range.maximum;
    SkipAll(text, L"\t \"");
  } while (!text.empty() && kRangeSigns.find(text.front()) != text.npos);

  if (text.starts_with(words.or_less)) {
    range.maximum = std::exchange(range.minimum, kNone);
    SkipAll(text, words.or_less);
  } else if (text.starts_with(words.or_more)) {
    range.minimum = std::exchange(range.maximum, kNone);
    SkipAll(text, words.or_more);
  }
}

int InchesToMillimetres(int inches) {
  if (inches == kNone) return kNone;
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{inches} * 254 / 10, INT_MAX));
}

}  // namespace

SizeRanges ParseSizeText(std::wstring_view text, const SizeWords& words) {
  std::wstring plain(text);
  for (const wchar_t* noise : {L"㎜", L"mm", L"\u3000"}) plain = ReplaceAll(plain, noise, L" ");

  SizeRanges ranges;
  for (std::wstring_view rest = Trim(plain); !rest.empty();) {
    const auto label = std::ranges::find_if(
        words.labels, [&](const std::wstring& candidate) { return rest.starts_with(candidate); });
    if (label == words.labels.end()) break;
    TakeRange(rest, words, ranges[label - words.labels.begin()]);
  }

  if (text.find(kInchSign) == text.npos) return ranges;
  for (SizeRange& range : ranges) {
    range = {InchesToMillimetres(range.minimum), InchesToMillimetres(range.maximum)};
  }
  return ranges;
}

std::wstring MakeSizeText(const SizeRanges& ranges, const SizeWords& words) {
  std::wstring text;
  for (size_t dimension = 0; dimension < ranges.size(); ++dimension) {
    const auto [minimum, maximum] = ranges[dimension];
    if (minimum == kNone && maximum == kNone) continue;
    text += words.labels[dimension];
    if (minimum == kNone) {
      text += Format(L"%d%s", maximum, words.or_less);
    } else if (maximum == kNone) {
      text += Format(L"%d%s", minimum, words.or_more);
    } else {
      text += Format(minimum == maximum ? L"%d" : L"%d-%d", minimum, maximum);
    }
  }
  return text;
}

}  // namespace vtdb
