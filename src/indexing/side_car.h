#pragma once

#include <string>

#include "product/log.h"

namespace vtdb {

// The cloud id in the XML file that comes with a downloaded part: the text of RE_DATA/PARTS. Empty
// for an empty path, for a document without PARTS, and after a failure, which is logged.
std::wstring GetCloudIDFromXml(const std::wstring& path, Log& log);

}  // namespace vtdb
