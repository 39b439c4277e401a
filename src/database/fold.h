#pragma once

// The fold's version, in one place for its next change:
// - kept in the catalogue's user_version (a catalogue without one has version 1); the template
//   gets it from template.sql, which a test holds to kFoldVersion;
// - checked as a connection opens (Connection::Open), at the start of each write transaction
//   (Transaction), and before each call of the host and each connect on the library's connection
//   (WithLibrary in frame/guard.h, Database::EnsureConnected); a connection compares an older
//   catalogue's texts by that catalogue's fold (ComparisonOfFoldVersion) until the indexes are
//   rebuilt;
// - raised by that rebuild (Reindex in connection.cpp), REINDEX under the current fold, at the
//   first connection that can write.
// A new version means: tools/make_fold_tables.py writes the new tables and what the last version
// did otherwise, ComparisonOfFoldVersion keeps that version, and kFoldVersion and template.sql go
// up.
//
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
//   4. a letter and its upper case, by the simple case mappings of Unicode 14.0, and its simple
//      case folding (so ẞ and ß, and the Kelvin sign and K);
//   5. every other pair of narrow and wide forms of Unicode 14.0;
//   6. outside the BMP, a character with a decomposition to one code point, and that code point
//      (mathematical letters and digits, squared and circled letters, compatibility ideographs),
//      which the system's full-width mapping makes equal;
//   7. a character with a canonical decomposition to one code point, and that code point (the
//      Ohm and Angstrom signs, the compatibility ideographs of the BMP).
// A class keeps the code point that version 1 gave it (A..Z, ASCII signs, full-width katakana);
// others take their smallest code point of the search form. The results compare by code point.
// The tables are written by tools/make_fold_tables.py.

#include <string>
#include <string_view>
#include <vector>

namespace vtdb {

// Version 1 folded only by rules 1 to 3 and a..z; version 2 had neither the case folding of rule 4
// nor rule 7.
inline constexpr int kFoldVersion = 3;

std::u32string Fold(std::wstring_view text);

// Negative, zero or positive, as `a` sorts before, with or after `b`.
int CompareFolded(std::wstring_view a, std::wstring_view b);

// The same under an older fold version, for a catalogue whose indexes cannot be rebuilt yet.
int CompareFoldedAsVersion1(std::wstring_view a, std::wstring_view b);
int CompareFoldedAsVersion2(std::wstring_view a, std::wstring_view b);

// The comparison under which a catalogue of `version` is indexed: one of the above, and the
// current one for kFoldVersion or a later version.
using FoldComparison = int (*)(std::wstring_view, std::wstring_view);
FoldComparison ComparisonOfFoldVersion(int version);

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
