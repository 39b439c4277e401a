#pragma once

// Where a part or material file keeps its preview image. Needs no Windows.

#include "indexing/byte_reader.h"

namespace vtdb {

// The bfSize of a file that begins with a BMP file header, as the file claims it; else 0.
std::uint32_t ReadBmpFileSize(const ByteSource& file);

// The bytes of the PNG that is appended to a .v3d file, or else of the BMP that the file begins
// with. Empty when it has neither. They are not decoded here.
Bytes ReadPartThumbnail(const ByteSource& file, bool is_v3d);

}  // namespace vtdb
