#include "platform/image_header.h"

#include <cstdlib>
#include <cstring>

namespace vtdb {

std::uint64_t DeclaredPixelCount(ByteView image) {
  constexpr size_t kEndOfDimensions = 26;
  if (image.size() < kEndOfDimensions) return 0;

  if (std::memcmp(image.data(), "\x89PNG", 4) == 0) {
    return std::uint64_t{BigEndian32(image, 16)} * BigEndian32(image, 20);
  }
  if (std::memcmp(image.data(), "BM", 2) != 0) return 0;

  const std::uint32_t first = LittleEndian32(image, 18);
  constexpr std::uint32_t kCoreHeaderSize = 12;  // the old header, with 16-bit dimensions
  if (LittleEndian32(image, 14) == kCoreHeaderSize) {
    return std::uint64_t{first & 0xFFFF} * (first >> 16);
  }
  // A negative height means that the top row comes first.
  const std::int64_t height = static_cast<std::int32_t>(LittleEndian32(image, 22));
  return first * static_cast<std::uint64_t>(std::llabs(height));
}

}  // namespace vtdb
