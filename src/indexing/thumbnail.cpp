#include "indexing/thumbnail.h"

namespace vtdb {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPngSignature = "\x89PNG";

// The image is copied twice on its way into the catalogue, in a 32-bit process that is not ours.
constexpr std::uint32_t kLargestThumbnail = 128 * 1024 * 1024;

Bytes ReadImage(const ByteSource& file, std::uint64_t offset, std::uint32_t size) {
  return size > kLargestThumbnail ? Bytes() : file.read(offset, size).value_or(Bytes());
}

// The trailer: four bytes without meaning, the size of image and trailer together, and "PNG\0".
Bytes ReadAppendedPng(const ByteSource& file) {
  constexpr std::uint32_t kTrailerSize = 12;
  if (file.size < kTrailerSize) return {};
  const std::optional<Bytes> trailer = file.read(file.size - kTrailerSize, kTrailerSize);
  if (!trailer || !StartsWith(ByteView(*trailer).subspan(8), "PNG\0"sv)) return {};

  const std::uint32_t length = LittleEndian32(*trailer, 4);
  if (length < kTrailerSize || length > file.size) return {};
  Bytes image = ReadImage(file, file.size - length, length - kTrailerSize);
  if (!StartsWith(image, kPngSignature)) return {};
  return image;
}

}  // namespace

std::uint32_t ReadBmpFileSize(const ByteSource& file) {
  constexpr size_t kFileHeaderSize = 14;
  const std::optional<Bytes> header = file.read(0, kFileHeaderSize);
  return header && StartsWith(*header, "BM") ? LittleEndian32(*header, 2) : 0;
}

Bytes ReadPartThumbnail(const ByteSource& file, bool is_v3d) {
  if (is_v3d) {
    if (Bytes png = ReadAppendedPng(file); !png.empty()) return png;
  }
  return ReadImage(file, 0, ReadBmpFileSize(file));
}

}  // namespace vtdb
