#pragma once

// The bytes of part and material files.
//
//   PartFile({.width = 1800, .chunks = {Block621({.name = L"ソファ"})}, .preview =
//   PartPng(kRedRgb)}) MaterialFile(TextureBmp(kBrownRgb), {WideEntry(L"名称U", L"オーク"),
//   PriceEntry(4800)})

#include <optional>
#include <string>
#include <vector>

#include "samples/sample_images.h"
#include "samples/sample_model_format.h"

namespace vtdb::samples {

// In the order of the strings in blocks 621 and 321.
struct PartTexts {
  std::wstring series, name, color, price_unit, width, depth, height, features, material, style,
      maker, article, model, price, remark;
};

// What block 101 holds.
struct PartRecord {
  int version = 4;
  bool utf16 = true;  // or code page 932
  std::wstring maker, article, model, color, features;
  double width = 0, depth = 0, height = 0, price = 0;
};

struct Chunk {
  int id = 0;
  Bytes bytes;
  int selector = 0;
  std::optional<std::uint32_t> claimed_size;  // for a file that lies
};

Chunk Block621(const PartTexts& texts);
Chunk Block321(const PartTexts& texts);
Chunk Block101(const PartRecord& record);
// `id` is one of those in sample_model_format.h.
Chunk TextChunk(int id, std::wstring_view text);

struct Part {
  float width = 0, depth = 0, height = 0;
  std::vector<Chunk> chunks;
  Bytes preview;  // appended with its trailer, unless it is empty
};

Bytes PartFile(const Part& part);

struct TextureEntry {
  int group = 0;
  int type = 0;
  std::wstring caption;
  Bytes value;
  int integer = 0;
};

TextureEntry WideEntry(std::wstring caption, std::wstring_view text);
TextureEntry NarrowEntry(std::wstring caption, std::wstring_view text);
TextureEntry PriceEntry(int price);

Bytes MaterialFile(ByteView bmp, const std::vector<TextureEntry>& entries);

}  // namespace vtdb::samples
