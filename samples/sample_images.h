#pragma once

#include <cstdint>
#include <span>

#include "platform/bytes.h"

namespace vtdb::samples {

// One colour of each class, as 0xRRGGBB.
inline constexpr std::uint32_t kBrownRgb = 0x9A6432;
inline constexpr std::uint32_t kBlackRgb = 0x1C1C1C;
inline constexpr std::uint32_t kWhiteRgb = 0xFAFAFA;
inline constexpr std::uint32_t kBlueRgb = 0x3264C8;
inline constexpr std::uint32_t kGreenRgb = 0x3CA03C;
inline constexpr std::uint32_t kYellowRgb = 0xDCD232;
inline constexpr std::uint32_t kRedRgb = 0xC83232;

// A part's preview of about 4 KB: a shaded box of that colour on a transparent ground.
Bytes PartPng(std::uint32_t rgb);

// A material's picture: a grain of that colour.
Bytes TextureBmp(std::uint32_t rgb);

// A 24-bit BMP of these pixels, the bottom row first.
Bytes Bmp(std::span<const std::uint32_t> rgb, int width);

}  // namespace vtdb::samples
