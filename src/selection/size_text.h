#pragma once

// The texts of the size filters, such as W20"-40", 幅500mm以下 or W500-1000D300or less. Needs no
// Windows.

#include <array>
#include <string>
#include <string_view>

namespace vtdb {

// In millimetres.
struct SizeRange {
  static constexpr int kNone = -1;

  int minimum = kNone;
  int maximum = kNone;

  bool operator==(const SizeRange&) const = default;
};

// Width, depth and height.
using SizeRanges = std::array<SizeRange, 3>;

// What size texts are made of in one language.
struct SizeWords {
  std::array<std::wstring, 3> labels;
  std::wstring or_less;
  std::wstring or_more;
};

// Reads as far as the text makes sense. Its numbers are inches when it has an inch sign anywhere;
// one that is too large becomes the largest int.
SizeRanges ParseSizeText(std::wstring_view text, const SizeWords& words);

std::wstring MakeSizeText(const SizeRanges& ranges, const SizeWords& words);

}  // namespace vtdb
