#pragma once

// The attribute block that follows the BMP image in a material file. Needs no Windows.
//
//   "VTB" and five more bytes
//   header, 24 bytes:  +0 offset of the table from "VTB", +16 entry count, +20 size of the data
//   table, 64 bytes an entry:  +0 group, +4 type, +12 offset in the data, +16 length,
//                              +20 integer value, +32 caption in code page 932
//   data

#include "indexing/byte_reader.h"

namespace vtdb {

struct TextureAttributes {
  Bytes pasting_method;
  int price = 0;
  std::wstring comment;
  std::wstring name;
  std::wstring model_number;
  std::wstring remark;
  std::wstring maker_name;
  std::wstring series;
  std::wstring article_name;
  std::wstring color;
  std::wstring features;
  std::wstring material;
  std::wstring style;
};

// No value when the file has no block, or is shorter than the block claims. An entry whose value
// leaves the data is skipped. `japanese` decodes code page 932.
std::optional<TextureAttributes> ReadTextureAttributes(const ByteSource& file,
                                                       const TextDecoder& japanese);

}  // namespace vtdb
