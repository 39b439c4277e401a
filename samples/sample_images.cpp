/*
 * Draws 64 by 64 pictures from a single colour and encodes them without an image library. PartPng
 * writes palette indexes and wraps them in PNG chunks, each with its checksum; TextureBmp computes
 * full pixels and leaves the encoding to Bmp. Both take their gradations from Shade.
 */
#include "samples/sample_images.h"

#include <algorithm>
#include <vector>

#include "samples/byte_writer.h"

namespace vtdb::samples {
namespace {

constexpr int kSide = 64;
constexpr int kShades = 24;

// Shade 0 is the colour itself. The darkest one still has its colour class.
std::uint32_t Shade(std::uint32_t rgb, int shade) {
  std::uint32_t darker = 0;
  // Each channel is scaled by itself, rounding down: 200 at shade 23 becomes 200 * 233 / 256 =
  // 182.
  for (const int shift : {0, 8, 16}) darker |= (rgb >> shift & 0xFF) * (256 - shade) / 256 << shift;
  return darker;
}

std::uint32_t Crc32(ByteView bytes) {
  std::uint32_t crc = ~0u;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    // The reflected CRC-32 that PNG prescribes, one bit at a time.
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

// A zlib stream of one block that is not compressed.
Bytes Stored(ByteView bytes) {
  constexpr std::uint32_t kAdlerModulus = 65521;
  std::uint32_t low = 1;
  std::uint32_t high = 0;
  for (const std::uint8_t byte : bytes) {
    // Reducing at every step keeps both sums within 16 bits, so that they can be packed into one
    // number below.
    low = (low + byte) % kAdlerModulus;
    high = (high + low) % kAdlerModulus;
  }
  ByteWriter stream;
  // The length and its complement have 16 bits, which limits the data to 65535 bytes; the rows of
  // PartPng take 64 * 65 = 4160.
  stream.Text("\x78\x01\x01").Number(bytes.size(), 2).Number(~bytes.size(), 2);
  return stream.Raw(bytes).BigEndian(high << 16 | low).bytes();
}

void AppendChunk(ByteWriter& png, std::string_view type, ByteView data) {
  // The checksum covers the type and the data but not the length, hence the joined body.
  const Bytes body = ByteWriter().Text(type).Raw(data).bytes();
  png.BigEndian(data.size()).Raw(body).BigEndian(Crc32(body));
}

}  // namespace

Bytes PartPng(std::uint32_t rgb) {
  constexpr int kMargin = 8;
  ByteWriter palette;
  palette.Zeros(3);  // the ground
  for (int shade = 0; shade < kShades; ++shade) {
    const std::uint32_t color = Shade(rgb, shade);
    palette.Number(color >> 16, 1).Number(color >> 8, 1).Number(color, 1);
  }
  ByteWriter rows;
  for (int y = 0; y < kSide; ++y) {
    rows.Zeros(1);  // no filter
    for (int x = 0; x < kSide; ++x) {
      const bool inside = std::min(x, y) >= kMargin && std::max(x, y) < kSide - kMargin;
      // Index 0 is the ground, so shades start at 1. Inside the box x + y runs from 16 to 110,
      // which gives indexes 4 to 21 of the 25 in the palette.
      rows.Number(inside ? 1 + (x + y) * kShades / (2 * kSide) : 0, 1);
    }
  }

  ByteWriter png;
  png.Text("\x89PNG\r\n\x1A\n");
  // Eight bits a pixel, with a palette.
  AppendChunk(png, "IHDR",
              ByteWriter().BigEndian(kSide).BigEndian(kSide).Text("\x08\x03").Zeros(3).bytes());
  AppendChunk(png, "PLTE", palette.bytes());
  // One alpha value of zero makes entry 0 transparent; PNG takes the entries without a value as
  // opaque.
  AppendChunk(png, "tRNS", Bytes(1));
  AppendChunk(png, "IDAT", Stored(rows.bytes()));
  AppendChunk(png, "IEND", {});
  return png.bytes();
}

Bytes TextureBmp(std::uint32_t rgb) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) pixels.push_back(Shade(rgb, (x * x + y * 7) % kShades));
  }
  return Bmp(pixels, kSide);
}

Bytes Bmp(std::span<const std::uint32_t> rgb, int width) {
  constexpr int kInfoHeaderSize = 40;
  constexpr int kHeadersSize = 14 + kInfoHeaderSize;
  const int height = static_cast<int>(rgb.size()) / width;
  // Rows must fill a multiple of four bytes, and 3 * width + width % 4 always does: a width of 5
  // gives 15 + 1 = 16.
  const int padding = width % 4;

  ByteWriter bmp;
  bmp.Text("BM").Number(kHeadersSize + (width * 3 + padding) * height).Zeros(4);
  bmp.Number(kHeadersSize).Number(kInfoHeaderSize).Number(width).Number(height);
  bmp.Number(1, 2).Number(24, 2).Zeros(24);
  for (int y = 0; y < height; ++y) {
    // The low byte goes first, which turns 0xRRGGBB into the blue, green, red order of a BMP.
    for (const std::uint32_t pixel : rgb.subspan(y * width, width)) bmp.Number(pixel, 3);
    bmp.Zeros(padding);
  }
  return bmp.bytes();
}

}  // namespace vtdb::samples
