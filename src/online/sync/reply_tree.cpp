#include "online/sync/reply_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "database/records.h"
#include "platform/text.h"

namespace vtdb {
namespace {

// Four bytes of markup can become a node of some 200 bytes, so the length alone bounds too little.
constexpr std::ptrdiff_t kMostTagsAndAttributes = 600'000;

const XmlTree* FindChild(const XmlTree& tree, std::string_view name) {
  for (const auto& child : tree) {
    if (child.first == name) return &child.second;
  }
  return nullptr;
}

template <typename Number>
std::optional<Number> ParseWhole(const std::string* element) {
  if (!element) return {};
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::string_view text = *element;
  text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
  if (text.empty()) return {};
  text.remove_prefix(text.find_first_not_of(kBlanks));
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

  Number number{};
  const char* const end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, number);
  if (parsed.ec != std::errc() || parsed.ptr != end) return {};
  return number;
}

}  // namespace

XmlTree ParseReply(std::string_view body) {
  const auto starts_node = [](char c) { return c == '<' || c == '='; };
  if (std::count_if(body.begin(), body.end(), starts_node) > kMostTagsAndAttributes) {
    throw boost::property_tree::ptree_error("the document has too many elements");
  }
  return ParseXml(body);
}

const std::string* FindBytes(const XmlTree& tree, std::string_view path) {
  const size_t dot = path.find('.');
  const XmlTree* const child = FindChild(tree, path.substr(0, dot));
  if (!child) return nullptr;
  return dot == std::string_view::npos ? &child->data() : FindBytes(*child, path.substr(dot + 1));
}

std::optional<std::wstring> FindText(const XmlTree& tree, std::string_view path) {
  const std::string* const bytes = FindBytes(tree, path);
  if (!bytes) return {};
  return FromUtf8(*bytes);
}

std::optional<int> FindInt(const XmlTree& tree, std::string_view path) {
  return ParseWhole<int>(FindBytes(tree, path));
}

std::optional<int> FindNumber(const XmlTree& tree, std::string_view path) {
  const std::optional<double> number = ParseWhole<double>(FindBytes(tree, path));
  if (number && std::abs(*number) <= std::numeric_limits<int>::max()) {
    return static_cast<int>(*number);
  }
  return {};
}

std::optional<int> KindOf(std::string_view text) {
  if (text.starts_with('P')) return kKindPart;
  if (text.starts_with('T')) return kKindMaterial;
  return {};
}

bool CanLeaveFolder(std::wstring_view name) {
  // Windows ends a name at a NUL and ignores its closing blanks, so ".. " is as good as "..".
  const bool only_dots = name.starts_with(L'.') && Trim(name, L". ").empty();
  return only_dots || name.find_first_of(L"\\/:") != std::wstring_view::npos ||
         name.find(L'\0') != std::wstring_view::npos;
}

}  // namespace vtdb
