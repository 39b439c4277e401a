#include "indexing/part_summary.h"

#include <cstdint>
#include <numeric>

#include "platform/format.h"
#include "platform/text.h"

namespace vtdb {
namespace {

using enum PartProperties::Slot;

std::wstring DecimalForm(std::int64_t thousandths) {
  std::wstring text = Format(L"%d.%03d", thousandths / 1000, thousandths % 1000);
  text.erase(text.find_last_not_of(L'0') + 1);
  if (text.ends_with(L'.')) text.pop_back();
  return text;
}

std::wstring FeetAndInches(std::int64_t millimetres) {
  // An inch is 127/5 mm; this rounds to the nearest eighth of one.
  const std::int64_t all_eighths = (millimetres * 80 + 127) / 254;
  const std::int64_t feet = all_eighths / 8 / 12;
  const std::int64_t inches = all_eighths / 8 % 12;
  const int eighths = static_cast<int>(all_eighths % 8);

  std::wstring text = feet > 0 ? Format(L"%d′", feet) : L"";
  if (feet > 0 && inches == 0 && eighths == 0) return text;
  if (inches > 0 || eighths == 0) text += Format(L"%d", inches);
  if (eighths > 0) {
    const int common = std::gcd(eighths, 8);
    text += Format(L"%s%d/%d", inches > 0 ? L" " : L"", eighths / common, 8 / common);
  }
  return text + L"″";
}

std::wstring FormatMagnitude(std::int64_t millimetres, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::kCentimetres:
      return DecimalForm(millimetres * 100);
    case LengthUnit::kMetres:
      return DecimalForm(millimetres);
    case LengthUnit::kFeetAndInches:
      return FeetAndInches(millimetres);
    default:
      return DecimalForm(millimetres * 1000);
  }
}

}  // namespace

std::wstring FormatLength(int millimetres, LengthUnit unit) {
  return millimetres < 0 ? L"-" + FormatMagnitude(-std::int64_t{millimetres}, unit)
                         : FormatMagnitude(millimetres, unit);
}

void ComposePartSummary(PartProperties::Texts& texts, LengthUnit unit) {
  std::wstring summary;
  const auto append = [&](const std::wstring& text) {
    if (!text.empty()) summary += text + L' ';
  };

  for (const int slot : {kMakerName, kSeries, kName, kModelNumber}) append(texts[slot]);
  if (!texts[kPrice].empty()) {
    append(texts[kPrice]);
    append(texts[kPriceUnit].empty() ? L"円" : texts[kPriceUnit]);
  }

  std::wstring sizes;
  for (const auto& [slot, letter] : {std::pair(kWidth, L'W'), {kDepth, L'D'}, {kHeight, L'H'}}) {
    if (texts[slot].empty()) continue;
    texts[slot] = FormatLength(ParseLeadingInt(texts[slot]), unit);
    if (!sizes.empty()) sizes += L'×';
    sizes += letter + texts[slot];
  }
  if (!sizes.empty()) append(sizes + L' ');

  for (const int slot : {kFeatures, kMaterial, kRemark, kColor}) append(texts[slot]);
  texts[kSummary] = std::move(summary);
}

}  // namespace vtdb
