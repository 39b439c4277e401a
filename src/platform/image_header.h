#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace vtdb {

// The number of pixels that the header of a PNG or BMP image claims; 0 for other bytes.
std::uint64_t DeclaredPixelCount(ByteView image);

}  // namespace vtdb
