#pragma once

// How the catalogue compares texts: blind to width, to hiragana against katakana, and to the case
// of a..z. Indexes on disk are ordered by this mapping, so IT MUST NEVER CHANGE, and it must not
// depend on the system. Needs no Windows.
//
//   1. U+FF01..U+FF5E become ASCII, U+3000 becomes a blank;
//   2. half-width katakana and punctuation become full-width, a voicing mark joined to its base;
//   3. hiragana become katakana;
//   4. a..z become A..Z;
//   5. the results compare by code point.

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

std::u32string Fold(std::wstring_view text);

// Negative, zero or positive, as `a` sorts before, with or after `b`.
int CompareFolded(std::wstring_view a, std::wstring_view b);

// A LIKE pattern over folded texts. Only the ASCII % and _ are wildcards; their full-width forms
// match those signs themselves. Not for use by two threads at once.
class LikePattern {
 public:
  explicit LikePattern(std::wstring_view pattern);

  bool Matches(std::wstring_view text) const;

 private:
  std::vector<std::u32string> pieces_;  // what lies between the % signs; never empty
  mutable std::u32string folded_;       // reused from text to text
};

}  // namespace vtdb
