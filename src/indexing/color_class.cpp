#include "indexing/color_class.h"

#include <algorithm>
#include <array>

#include "platform/bitmap.h"

namespace vtdb {
namespace {

// Hues are fractions of a full turn. What lies beyond the last bound is red again.
constexpr struct {
  float below;
  ColorClass color;
} kHueRanges[] = {{1.0f / 24, kRed},
                  {3.0f / 24, kBrown},
                  {5.0f / 24, kYellow},
                  {11.0f / 24, kGreen},
                  {19.0f / 24, kBlue}};

constexpr float kWhiteAbove = 0.85f;
constexpr float kBlackBelow = 0.2f;
constexpr float kGreyBelow = 0.1f;

float Channel(std::uint32_t argb, int shift) {
  return static_cast<float>(argb >> shift & 0xFF) / 255;
}

}  // namespace

// Single precision throughout: it decides the pixels that lie on a bound.
ColorClass ClassifyPixelColor(std::uint32_t argb) {
  if (argb >> 31 == 0) return kNoColor;
  const float red = Channel(argb, 16);
  const float green = Channel(argb, 8);
  const float blue = Channel(argb, 0);
  const float max = std::max({red, green, blue});
  const float min = std::min({red, green, blue});

  const float lightness = (max + min) * 0.5f;
  if (lightness > kWhiteAbove) return kWhite;
  if (lightness < kBlackBelow) return kBlack;

  const float range = max - min;
  const float saturation = range / (lightness > 0.5f ? 2 - max - min : max + min);
  if (saturation < kGreyBelow) return lightness > 0.5f ? kWhite : kBlack;

  float sextant = 0;
  if (max == red) {
    sextant = (green - blue) / range + (green < blue ? 6.0f : 0.0f);
  } else if (max == green) {
    sextant = (blue - red) / range + 2;
  } else {
    sextant = (red - green) / range + 4;
  }
  const float hue = sextant / 6;
  for (const auto& [below, color] : kHueRanges) {
    if (hue < below) return color;
  }
  return kRed;
}

ColorClass GetThumbnailColorID(ByteView image) {
  const BitmapPtr bitmap = BitmapFromMemory(image);
  if (!bitmap) return kNoColor;
  const LockedPixels pixels(*bitmap, LockedPixels::Access::kRead);
  if (!pixels) return kNoColor;

  // A picture repeats its colours, so the last verdicts are remembered by a hash of the pixel.
  struct Verdict {
    std::uint32_t argb = 0;
    ColorClass color = kNoColor;
  };
  constexpr size_t kVerdictCount = 1021;  // a prime
  std::array<Verdict, kVerdictCount> verdicts;

  std::array<int, kRed + 1> counts{};
  for (int y = 0, height = bitmap->height(); y < height; ++y) {
    for (const std::uint32_t argb : pixels.Row(y)) {
      Verdict& verdict = verdicts[argb % kVerdictCount];
      if (verdict.argb != argb) verdict = {argb, ClassifyPixelColor(argb)};
      ++counts[verdict.color];
    }
  }
  counts[kNoColor] = 0;
  return static_cast<ColorClass>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace vtdb
