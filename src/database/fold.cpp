#include "database/fold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/text.h"

namespace vtdb {
namespace {

// Code points first, first + step, ... up to last map to themselves plus offset.
struct MappedRun {
  char32_t first;
  char32_t last;
  int step;
  int offset;
};

#include "database/fold_tables.inc"

constexpr char32_t kFirstBeyondBmp = 0x10000;
constexpr size_t kPageSize = 256;

// Where a code point lies among runs sorted by their first code point: the run that maps it.
const MappedRun* RunOf(std::span<const MappedRun> runs, char32_t code) {
  const auto after = std::ranges::upper_bound(runs, code, {}, &MappedRun::first);
  if (after == runs.begin()) return nullptr;
  const MappedRun& run = after[-1];
  return code <= run.last && (code - run.first) % run.step == 0 ? &run : nullptr;
}

// The runs of a table that lie beyond the BMP.
std::span<const MappedRun> BeyondBmp(std::span<const MappedRun> runs) {
  const auto beyond =
      std::ranges::find_if(runs, [](const MappedRun& run) { return run.first >= kFirstBeyondBmp; });
  return runs.subspan(beyond - runs.begin());
}

// One mapping of every code point, made from its runs when first used, and from the `changes`
// that an older fold made to them. In the BMP it is a page of offsets for each block of 256 that
// has any, all others sharing one page of zeros; above it the runs are searched, since such
// characters are rare.
class CodeMap {
 public:
  explicit CodeMap(std::span<const MappedRun> runs, std::span<const MappedRun> changes = {})
      : astral_(BeyondBmp(runs)), astral_changes_(BeyondBmp(changes)) {
    std::vector<std::uint16_t> offsets(kFirstBeyondBmp);
    for (const auto table : {runs, changes}) {
      for (const MappedRun& run : table.first(table.size() - BeyondBmp(table).size())) {
        for (char32_t code = run.first; code <= run.last; code += run.step) {
          offsets[code] = static_cast<std::uint16_t>(run.offset);  // the result stays in the BMP
        }
      }
    }

    pages_.emplace_back();  // of zeros
    for (size_t block = 0; block < page_of_block_.size(); ++block) {
      Page page;
      std::copy_n(offsets.begin() + block * kPageSize, kPageSize, page.begin());
      const auto same = std::ranges::find(pages_, page);
      page_of_block_[block] = static_cast<std::uint8_t>(same - pages_.begin());
      if (same == pages_.end()) pages_.push_back(page);
    }
  }

  char32_t operator()(char32_t code) const {
    if (code < kFirstBeyondBmp) {
      const Page& page = pages_[page_of_block_[code / kPageSize]];
      return static_cast<std::uint16_t>(code + page[code % kPageSize]);
    }
    const MappedRun* run = RunOf(astral_changes_, code);
    if (!run) run = RunOf(astral_, code);
    return run ? code + run->offset : code;
  }

 private:
  using Page = std::array<std::uint16_t, kPageSize>;

  std::array<std::uint8_t, kFirstBeyondBmp / kPageSize> page_of_block_{};
  std::vector<Page> pages_;
  std::span<const MappedRun> astral_;
  std::span<const MappedRun> astral_changes_;
};

const CodeMap& FoldMap() {
  static const CodeMap map(kFoldRuns);
  return map;
}

const CodeMap& FoldMapOfVersion2() {
  static const CodeMap map(kFoldRuns, kFoldVersion2Changes);
  return map;
}

const CodeMap& SearchFormMap() {
  static const CodeMap map(kSearchFormRuns);
  return map;
}

const CodeMap& FullWidthMap() {
  static const CodeMap map(kFullWidthRuns);
  return map;
}

constexpr char32_t kFirstHalfWidth = 0xFF61;
constexpr char32_t kLastHalfWidth = 0xFF9F;

struct VoicingMark {
  wchar_t half_width;
  std::u32string_view bases;
  std::u32string_view joined;
};

constexpr VoicingMark kVoicingMarks[] = {
    {0xFF9E, U"ウカキクケコサシスセソタチツテトハヒフヘホワヲ",
     U"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボヷヺ"},
    {0xFF9F, U"ハヒフヘホ", U"パピプペポ"},
};

// A half-width kana in its full-width form; a voicing mark that follows is taken off `rest` and
// joined to it where there is such a kana.
char32_t WidenKana(char32_t half_width, std::wstring_view& rest) {
  const char32_t base = FullWidthMap()(half_width);
  for (const VoicingMark& mark : kVoicingMarks) {
    if (!rest.starts_with(mark.half_width)) continue;
    const size_t index = mark.bases.find(base);
    if (index == mark.bases.npos) break;
    rest.remove_prefix(1);
    return mark.joined[index];
  }
  return base;
}

bool IsHalfWidthKana(char32_t code) { return code >= kFirstHalfWidth && code <= kLastHalfWidth; }

// Takes one character off the front of a text that is not empty.
inline char32_t TakeFolded(std::wstring_view& text, const CodeMap& fold) {
  const char32_t code = TakeCodePoint(text);
  return fold(IsHalfWidthKana(code) ? WidenKana(code, text) : code);
}

// The fold of catalogues from before kFoldVersion 2, kept so that their indexes can still be read
// where they cannot be rebuilt. It changed nothing beyond the rules of fold.h.
inline char32_t TakeFoldedAsVersion1(std::wstring_view& text) {
  char32_t code = TakeCodePoint(text);
  if (code >= 0x3000) {
    if (code == 0x3000) return U' ';
    if (code >= 0x3041 && code <= 0x3096) return code + (U'ァ' - U'ぁ');
    if (code < 0xFF01 || code > kLastHalfWidth) return code;
    if (code == 0xFF9E) return U'゛';  // alone, the marks stayed spacing ones
    if (code == 0xFF9F) return U'゜';
    if (code >= kFirstHalfWidth) return WidenKana(code, text);
    if (code <= 0xFF5E) code -= 0xFF01 - U'!';
  }
  return code >= U'a' && code <= U'z' ? code - (U'a' - U'A') : code;
}

template <typename TakeOne>
int CompareBy(std::wstring_view a, std::wstring_view b, const TakeOne& take) {
  // Neighbours in a sort often begin alike. Below the surrogates, a character folds by itself.
  while (!a.empty() && !b.empty() && a.front() == b.front() && a.front() < 0xD800) {
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  while (!a.empty() && !b.empty()) {
    const char32_t from_a = take(a);
    const char32_t from_b = take(b);
    if (from_a != from_b) return from_a < from_b ? -1 : 1;
  }
  return int{!a.empty()} - int{!b.empty()};
}

int CompareByMap(std::wstring_view a, std::wstring_view b, const CodeMap& fold) {
  return CompareBy(a, b, [&fold](std::wstring_view& text) { return TakeFolded(text, fold); });
}

// Stands for _ in a folded pattern; no text folds to it.
constexpr char32_t kAnyCharacter = 0xFFFFFFFF;

bool Accepts(char32_t in_text, char32_t in_pattern) {
  return in_text == in_pattern || in_pattern == kAnyCharacter;
}

void AppendCodePoint(std::wstring& text, char32_t code) {
  if (code < kFirstBeyondBmp) {
    text += static_cast<wchar_t>(code);
  } else {
    code -= kFirstBeyondBmp;
    text += static_cast<wchar_t>(0xD800 + (code >> 10));
    text += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
  }
}

}  // namespace

std::u32string Fold(std::wstring_view text) {
  const CodeMap& fold = FoldMap();
  std::u32string folded;
  while (!text.empty()) folded += TakeFolded(text, fold);
  return folded;
}

int CompareFolded(std::wstring_view a, std::wstring_view b) {
  return CompareByMap(a, b, FoldMap());
}

int CompareFoldedAsVersion1(std::wstring_view a, std::wstring_view b) {
  return CompareBy(a, b, TakeFoldedAsVersion1);
}

int CompareFoldedAsVersion2(std::wstring_view a, std::wstring_view b) {
  return CompareByMap(a, b, FoldMapOfVersion2());
}

FoldComparison ComparisonOfFoldVersion(int version) {
  switch (version) {
    case 1:
      return CompareFoldedAsVersion1;
    case 2:
      return CompareFoldedAsVersion2;
    default:
      return CompareFolded;
  }
}

std::wstring ToSearchForm(std::wstring_view text, bool full_width) {
  const CodeMap& search_form = SearchFormMap();
  const CodeMap& widen = FullWidthMap();
  std::wstring result;
  result.reserve(text.size());
  while (!text.empty()) {
    const char32_t code = search_form(TakeCodePoint(text));
    if (!full_width) {
      AppendCodePoint(result, code);
    } else {
      AppendCodePoint(result, IsHalfWidthKana(code) ? WidenKana(code, text) : widen(code));
    }
  }
  return result;
}

LikePattern::LikePattern(std::wstring_view pattern) : pieces_(1) {
  const CodeMap& fold = FoldMap();
  while (!pattern.empty()) {
    const wchar_t written = pattern.front();
    const char32_t folded = TakeFolded(pattern, fold);
    if (written == L'%') {
      pieces_.emplace_back();
    } else {
      pieces_.back() += written == L'_' ? kAnyCharacter : folded;
    }
  }
}

// The first piece is tied to the start and the last to the end. Each piece between them takes its
// earliest place, which leaves the most room for the next, so nothing is ever tried twice.
bool LikePattern::Matches(std::wstring_view text) const {
  const CodeMap& fold = FoldMap();
  if (folded_.size() < text.size()) folded_.resize(text.size());
  const char32_t* begin = folded_.data();
  char32_t* filled = folded_.data();
  while (!text.empty()) *filled++ = TakeFolded(text, fold);
  const char32_t* end = filled;

  const std::u32string& first = pieces_.front();
  const std::u32string& last = pieces_.back();
  if (pieces_.size() == 1) return std::equal(begin, end, first.begin(), first.end(), Accepts);
  if (static_cast<size_t>(end - begin) < first.size() + last.size() ||
      !std::equal(begin, begin + first.size(), first.begin(), Accepts) ||
      !std::equal(end - last.size(), end, last.begin(), Accepts)) {
    return false;
  }
  begin += first.size();
  end -= last.size();
  for (auto piece = pieces_.begin() + 1; piece != pieces_.end() - 1; ++piece) {
    begin = std::search(begin, end, piece->begin(), piece->end(), Accepts);
    if (begin == end && !piece->empty()) return false;
    begin += piece->size();
  }
  return true;
}

}  // namespace vtdb
