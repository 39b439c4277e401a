// The functions that take texts from the host, the user and the catalogue.

#include <algorithm>

#include "database/fold.h"
#include "database/part_path.h"
#include "database/records.h"
#include "platform/paths.h"
#include "selection/size_text.h"
#include "targets.h"

namespace vtdb::fuzz {
namespace {

// Comparisons promise a sign but no size, so results are reduced to -1, 0 or 1 before they are
// compared.
int Sign(int number) { return (number > 0) - (number < 0); }

// LIKE as it is defined: `matched[n]` says whether the pattern so far covers n characters.
bool PlainLike(std::wstring_view pattern, std::wstring_view text) {
  const std::u32string folded = Fold(text);
  // One entry more than there are characters, since index 0 stands for the empty beginning, which
  // an empty pattern covers.
  std::vector<char> matched(folded.size() + 1);
  matched[0] = true;
  const auto take_one = [&](const auto& accepts) {
    // Runs downwards, so that matched[n - 1] still holds the state before this pattern character.
    // Upwards, one literal could take a whole run of equal characters.
    for (size_t n = folded.size(); n > 0; --n)
      matched[n] = matched[n - 1] && accepts(folded[n - 1]);
    matched[0] = false;
  };
  for (;;) {
    const size_t wildcard = pattern.find_first_of(L"%_");
    for (const char32_t literal : Fold(pattern.substr(0, wildcard))) {
      take_one([&](char32_t c) { return c == literal; });
    }
    // Without a further wildcard the literals above were the rest of the pattern, and the last
    // entry tells whether the whole text is covered.
    if (wildcard == pattern.npos) return matched.back();
    if (pattern[wildcard] == L'_') {
      take_one([](char32_t) { return true; });
    } else {
      // '%' takes any number of characters, so each length from the shortest covered one on is
      // covered too; if there is none, nothing is filled. For "a%c" on "abc" the states are 1000,
      // 0100 after 'a', 0111 after '%' and 0001 after 'c', a match.
      std::fill(std::find(matched.begin(), matched.end(), true), matched.end(), true);
    }
    pattern.remove_prefix(wildcard + 1);
  }
}

}  // namespace

void Utf8(std::string_view input) {
  // Only what was not valid changes, and it changes once.
  const std::wstring decoded = FromUtf8(input);
  REQUIRE(FromUtf8(ToUtf8(decoded)) == decoded);
  // A text without U+FFFD had nothing replaced, so it must encode to the very bytes of the input.
  REQUIRE(decoded.find(L'\uFFFD') != decoded.npos || ToUtf8(decoded) == input);

  const std::wstring text = Wide(input);
  std::wstring mended;
  for (std::wstring_view rest = text; !rest.empty();) {
    const std::wstring_view before = rest;
    const char32_t code = TakeCodePoint(rest);
    // A proper pair comes out as one code above U+FFFF, so a code in this range is a surrogate
    // without its partner.
    const bool lone_surrogate = code >= 0xD800 && code <= 0xDFFF;
    mended += lone_surrogate ? L"\uFFFD" : before.substr(0, before.size() - rest.size());
  }
  REQUIRE(FromUtf8(ToUtf8(text)) == mended);
}

// Indexes on disk need a total order. Agreeing with the order of the folded texts makes it one.
void FoldOrder(std::string_view input) {
  const auto [first, second] = Lines<2>(input);
  const std::wstring a = Wide(first);
  const std::wstring b = Wide(second);
  const int order = Sign(Fold(a).compare(Fold(b)));
  REQUIRE(Sign(CompareFolded(a, b)) == order);
  REQUIRE(Sign(CompareFolded(b, a)) == -order);
  REQUIRE(CompareFolded(a, ToUpper(a)) == 0);
}

// A pattern and two texts, since a pattern keeps a buffer from one text to the next.
void Like(std::string_view input) {
  constexpr size_t kLongestInput = 256;  // PlainLike takes quadratic time
  const auto [written, first, second] = Lines<3>(input.substr(0, kLongestInput));
  const std::wstring pattern = Wide(written);
  const LikePattern like(pattern);
  // The pattern serves as the third text, which gives its literals something to match even when
  // the other lines have nothing in common with it.
  for (const std::wstring& text : {Wide(first), Wide(second), pattern}) {
    REQUIRE(like.Matches(text) == PlainLike(pattern, text));
  }
}

void Paths(std::string_view input) {
  const auto [first, second] = Lines<2>(input);
  const std::wstring path = Wide(first);
  const std::wstring tail = Wide(second);

  const PathParts parts = SplitPath(path);
  REQUIRE(std::wstring(parts.folder).append(parts.base).append(parts.extension) == path);
  REQUIRE(parts.name == path.substr(parts.folder.size()));
  REQUIRE(parts.name.find_first_of(L"\\/") == path.npos);

  const std::wstring joined = JoinPath({path, tail});
  REQUIRE(joined.starts_with(path));
  // A tail of nothing but backslashes is exempt. With any other, it must not matter whether the
  // path already ends in a backslash.
  REQUIRE(Trim(tail, L"\\").empty() || joined == JoinPath({WithBackslash(path), tail}));

  // Each path is tried as both kinds, whatever its extension.
  for (const int kind : {kKindPart, kKindMaterial}) {
    REQUIRE(path.ends_with(GetKindRelativePath(path, kind)));
    const PartFolders folders = LocatePartFile(path, kind);
    REQUIRE(folders.root.ends_with(L'\\'));
    REQUIRE((folders.level3 + folders.level4).find_first_of(L"\\.") == path.npos);
  }
  const PartFolders kept = SplitPartPath(path, LetterCase::kKeep);
  // By default levels 2 to 4 are put in upper case, while the root keeps its spelling.
  REQUIRE(SplitPartPath(path) == (PartFolders{kept.root, ToUpper(kept.level2), ToUpper(kept.level3),
                                              ToUpper(kept.level4)}));
  REQUIRE(GetLeadingNumber(tail) >= 0 && GetLeadingNumber(tail) <= 255);
}

void SizeText(std::string_view input) {
  for (const SizeWords& words : {SizeWords{{L"W", L"D", L"H"}, L"or less", L"or more"},
                                 SizeWords{{L"幅", L"奥行", L"高さ"}, L"以下", L"以上"}}) {
    const SizeRanges ranges = ParseSizeText(Wide(input), words);
    for (const SizeRange& range : ranges) {
      REQUIRE(range.minimum >= SizeRange::kNone && range.maximum >= SizeRange::kNone);
    }
    // The ranges must survive the round trip, not the text, since input that is no size text
    // cannot be expected to come back.
    REQUIRE(ParseSizeText(MakeSizeText(ranges, words), words) == ranges);
  }
}

}  // namespace vtdb::fuzz
