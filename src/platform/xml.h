#pragma once

// Reading XML that comes from outside. Needs no Windows.

#include <boost/property_tree/ptree.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vtdb {

using XmlTree = boost::property_tree::ptree;

// The document in `text`, up to its first NUL, with texts untrimmed and still in UTF-8. Throws the
// tree library's error for a document that is not well-formed or is nested absurdly deep.
XmlTree ParseXml(std::string_view text);

// The ways in which reading a document fails, as the log tells them apart.
struct XmlFailure {
  enum class Kind { kBadData, kBadPath, kTreeError, kOther };

  // What the log calls it. Readers differ in their word for kOther.
  const wchar_t* Word(const wchar_t* for_other) const;

  Kind kind;
  std::string message;  // empty for kOther
};

// Runs `read`, which parses a document and looks values up in it. Empty when it did not throw.
std::optional<XmlFailure> TryReadXml(const std::function<void()>& read);

}  // namespace vtdb
