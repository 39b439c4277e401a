#include "platform/xml.h"

#include <algorithm>
#include <boost/property_tree/xml_parser.hpp>
#include <sstream>

namespace vtdb {
namespace {

// The parser recurses once per level, on the host's stack.
constexpr int kDeepestNesting = 64;

constexpr std::string_view kBlanks = " \t\r\n";

// Finds the nesting depth without recursing. It has to skip exactly what the parser skips, or a
// closing tag hidden in a comment or an attribute value would make a document look shallow.
class NestingScanner {
 public:
  explicit NestingScanner(std::string_view text) : rest_(text) {}

  bool IsTooDeep() {
    int depth = 0;
    while (SkipPast("<")) {
      if (Take("/")) {
        depth = std::max(depth - 1, 0);
      } else if (Take("?")) {
        SkipPast("?>");
      } else if (Take("!")) {
        SkipDeclaration();
      } else if (SkipStartTag() && ++depth > kDeepestNesting) {
        return true;
      }
    }
    return false;
  }

 private:
  bool Take(std::string_view prefix) {
    if (!rest_.starts_with(prefix)) return false;
    rest_.remove_prefix(prefix.size());
    return true;
  }

  void SkipTo(size_t position) { rest_.remove_prefix(std::min(position, rest_.size())); }

  bool SkipPast(std::string_view end) {
    SkipTo(rest_.find(end));
    return Take(end);
  }

  void SkipDeclaration() {
    if (Take("--")) {
      SkipPast("-->");
    } else if (Take("[CDATA[")) {
      SkipPast("]]>");
    } else if (Take("DOCTYPE") && rest_.find_first_of(kBlanks) == 0) {
      for (size_t brackets = 0; !rest_.empty() && (brackets > 0 || rest_[0] != '>'); SkipTo(1)) {
        if (rest_[0] == '[') ++brackets;
        if (rest_[0] == ']' && brackets > 0) --brackets;
      }
    } else {
      SkipPast(">");
    }
  }

  // True when the element has content, that is, when the tag does not close itself.
  bool SkipStartTag() {
    SkipTo(rest_.find_first_of(" \t\r\n/>?"));
    for (;;) {
      SkipTo(rest_.find_first_of("=/>"));
      if (!Take("=")) return Take(">");
      SkipTo(rest_.find_first_not_of(kBlanks));
      for (const std::string_view quote : {"\"", "'"}) {
        if (Take(quote) && SkipPast(quote)) break;
      }
    }
  }

  std::string_view rest_;
};

}  // namespace

XmlTree ParseXml(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (NestingScanner(text).IsTooDeep()) {
    throw boost::property_tree::xml_parser_error("elements are nested too deeply", "", 0);
  }
  std::istringstream stream{std::string(text)};
  XmlTree tree;
  boost::property_tree::read_xml(stream, tree);
  return tree;
}

const wchar_t* XmlFailure::Word(const wchar_t* for_other) const {
  switch (kind) {
    case Kind::kBadData:
      return L"ptree_bad_data";
    case Kind::kBadPath:
      return L"ptree_bad_path";
    case Kind::kTreeError:
      return L"ptree_error";
    default:
      return for_other;
  }
}

std::optional<XmlFailure> TryReadXml(const std::function<void()>& read) {
  try {
    read();
    return {};
  } catch (const boost::property_tree::ptree_bad_data& error) {
    return XmlFailure{XmlFailure::Kind::kBadData, error.what()};
  } catch (const boost::property_tree::ptree_bad_path& error) {
    return XmlFailure{XmlFailure::Kind::kBadPath, error.what()};
  } catch (const boost::property_tree::ptree_error& error) {
    return XmlFailure{XmlFailure::Kind::kTreeError, error.what()};
  } catch (const std::exception&) {
    return XmlFailure{XmlFailure::Kind::kOther, {}};
  }
}

}  // namespace vtdb
