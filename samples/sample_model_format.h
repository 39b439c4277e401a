#pragma once

// The format of the sample parts. It is our own, and only the sample model library reads it.
//
//   "SV3D", the two corners of the bounding box as six floats, the number of chunks,
//   and the chunks: id, selector, size and that many bytes. All numbers are 32-bit little-endian.
//
// A chunk is an extend block, or one of the UTF-16 texts below. Whatever follows is ignored.

#include <string_view>

namespace vtdb::samples {

inline constexpr std::string_view kModelSignature = "SV3D";

inline constexpr int kTitleChunk = 1;
inline constexpr int kMakerChunk = 2;
inline constexpr int kAttributeChunk = 3;

// Empty chunks that play another process, which holds the file without sharing it: during the first
// question about its size, or from the closing of its blocks until the next Vmi_Initialize.
inline constexpr int kHeldAtFirstChunk = 4;
inline constexpr int kHeldAfterwardsChunk = 5;

}  // namespace vtdb::samples
