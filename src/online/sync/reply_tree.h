#pragma once

// The values in a reply of the service. Needs no Windows.

#include <optional>
#include <string>
#include <string_view>

#include "platform/xml.h"

namespace vtdb {

// Several times what the longest list needs.
inline constexpr size_t kLargestReply = size_t{16} << 20;

// As ParseXml, but also refuses a document whose tree would not fit into a 32-bit process.
XmlTree ParseReply(std::string_view body);

// These follow a path such as "PAD.MAK". An element that is missing gives no value, nor does a
// number whose whole text, white space aside, is not one that fits an int.
const std::string* FindBytes(const XmlTree& tree, std::string_view path);
std::optional<std::wstring> FindText(const XmlTree& tree, std::string_view path);
std::optional<int> FindInt(const XmlTree& tree, std::string_view path);
// Also takes a fraction, which it cuts off.
std::optional<int> FindNumber(const XmlTree& tree, std::string_view path);

// The KIND that a text beginning with "P" or "T" stands for.
std::optional<int> KindOf(std::string_view text);

// Whether a path could end up outside its folder if `name` were one of its components.
bool CanLeaveFolder(std::wstring_view name);

}  // namespace vtdb
