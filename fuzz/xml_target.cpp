// Looks for markup that ParseXml's nesting guard reads differently from the parser behind it.

#include <algorithm>

#include "platform/xml.h"
#include "targets.h"

// The fuzzer's instrumentation keeps the lowest address here that the stack has reached.
extern "C" thread_local std::uintptr_t __sancov_lowest_stack;

namespace vtdb::fuzz {
namespace {

constexpr int kDeepestNesting = 64;
// An element that closes itself, the node of its attributes, and one of those.
constexpr int kLevelsThatDoNotNest = 3;

std::string Repeat(std::string_view text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

int Depth(const XmlTree& tree) {
  int depth = 0;
  for (const auto& child : tree) depth = std::max(depth, 1 + Depth(child.second));
  return depth;
}

// A document that is refused leaves no tree, so only the stack tells how deep the parser went.
// 0 for one that is accepted.
size_t StackUsedToRefuse(const std::string& document) {
  const auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  __sancov_lowest_stack = top;
  const auto failure = TryReadXml(
      [&] { REQUIRE(Depth(ParseXml(document)) <= kDeepestNesting + kLevelsThatDoNotNest); });
  return failure ? top - __sancov_lowest_stack : 0;
}

}  // namespace

// Three lines: a prologue, what opens a level and what closes one. The last two are repeated, so
// that a single level which the guard overlooks adds up.
void XmlNesting(std::string_view input) {
  constexpr size_t kLongestInput = 128;
  constexpr int kRepeats = 3 * kDeepestNesting;
  // What twice the deepest nesting would take. Most of the stack goes to the parser's first level.
  static const size_t allowed_stack =
      2 * StackUsedToRefuse(Repeat("<a>", kDeepestNesting)) - StackUsedToRefuse("<a>");

  const auto [prologue, opening, closing] = Lines<3>(input.substr(0, kLongestInput));
  REQUIRE(StackUsedToRefuse(std::string(prologue) + Repeat(opening, kRepeats) +
                            Repeat(closing, kRepeats)) < allowed_stack);
}

}  // namespace vtdb::fuzz
