#pragma once

// How the catalogue compares texts: blind to width, to hiragana against katakana and to case, and
// the same as the form in which search words are made, so that every text finds itself. Indexes on
// disk are ordered by this mapping, so IT MUST NEVER CHANGE without a new kFoldVersion, and it must
// not depend on the system. Needs no Windows.
//
// Each character becomes the one code point of its class, where these make a class:
//   1. U+FF01..U+FF5E and ASCII, U+3000 and a blank (and tab, line feed, vertical tab, form
//      feed and carriage return, which the word split takes for blanks);
//   2. half-width katakana and punctuation and their full-width forms, a voicing mark joined to its
//      base; a lone mark, spacing or combining;
//   3. hiragana and katakana, also ゝゞ and ヽヾ;
//   4. a letter and its upper case, by the simple case mappings of Unicode 14.0;
//   5. every other pair of narrow and wide forms of Unicode 14.0;
//   6. outside the BMP, a character with a decomposition to one code point, and that code point
//      (mathematical letters and digits, squared and circled letters, compatibility ideographs),
//      which the system's full-width mapping makes equal.
// A class keeps the code point that version 1 gave it (A..Z, ASCII signs, full-width katakana);
// others take their smallest code point of the search form. The results compare by code point.
// The tables are written by tools/make_fold_tables.py.

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

// Kept in the catalogue's user_version. Version 1, which a catalogue without one has, folded only
// by rules 1 to 3 and a..z.
inline constexpr int kFoldVersion = 2;

std::u32string Fold(std::wstring_view text);

// Negative, zero or positive, as `a` sorts before, with or after `b`.
int CompareFolded(std::wstring_view a, std::wstring_view b);

// The same under fold version 1, for a catalogue whose indexes cannot be rebuilt yet.
int CompareFoldedAsVersion1(std::wstring_view a, std::wstring_view b);

// A text as a search word: upper case and katakana, and with `full_width` also in full width,
// a half-width voicing mark joined to its base. Every text folds as its search form does.
std::wstring ToSearchForm(std::wstring_view text, bool full_width);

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
