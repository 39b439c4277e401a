#pragma once

// The forms in which a part file holds its texts. Needs no Windows.
//
// The three block readers fill only the slots that are still empty. `japanese` decodes code page
// 932 and `ansi` the system's.

#include "indexing/byte_reader.h"
#include "indexing/part_properties.h"

namespace vtdb {

// A version, four bytes, and fifteen strings, each after its size in bytes: UTF-16 in block 621,
// code page 932 in block 321. The strings before one that leaves the block are kept.
void ReadBlock621(ByteView block, PartProperties::Texts& texts);
void ReadBlock321(ByteView block, const TextDecoder& japanese, PartProperties::Texts& texts);

// A serialised record. One that ends before its last field fills nothing.
void ReadBlock101(ByteView block, const TextDecoder& ansi, PartProperties::Texts& texts);

// The columns of the oldest files' attribute text, which is in code page 932: article name, model
// number, price and remark. They are views into `text`.
std::array<std::string_view, 4> SplitAttributeText(std::string_view text);

}  // namespace vtdb
