#pragma once

// The colour classes that the colour filter offers: the values of MainTable.COLOR_ID.

#include <cstdint>

#include "platform/bytes.h"

namespace vtdb {

enum ColorClass {
  kNoThumbnail = -1,
  kNoColor = 0,
  kBrown,
  kBlack,
  kWhite,
  kBlue,
  kGreen,
  kYellow,
  kRed,
};

// kNoColor for a pixel that is more than half transparent.
ColorClass ClassifyPixelColor(std::uint32_t argb);

// The class with the most pixels, the lower one in a tie. kNoColor also for bytes that do not
// decode. GDI+ must be running.
ColorClass GetThumbnailColorID(ByteView image);

}  // namespace vtdb
