#pragma once

// The XML file that comes with a downloaded part. Needs no Windows.

#include <string>

#include "indexing/byte_reader.h"
#include "platform/text.h"
#include "platform/xml.h"

namespace vtdb {

// The text of RE_DATA/PARTS; empty without PARTS. Throws the tree library's errors.
inline std::wstring ReadSideCarCloudId(ByteView file) {
  return FromUtf8(ParseXml(NarrowText(file)).get_child("RE_DATA").get("PARTS", std::string()));
}

}  // namespace vtdb
