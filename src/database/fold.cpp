#include "database/fold.h"

#include <algorithm>

#include "platform/text.h"

namespace vtdb {
namespace {

constexpr char32_t kFirstHalfWidth = 0xFF61;
constexpr char32_t kLastHalfWidth = 0xFF9F;
constexpr std::u32string_view kFullWidthForms =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
    U"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(kFullWidthForms.size() == kLastHalfWidth - kFirstHalfWidth + 1);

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

// Stands for _ in a folded pattern; no text folds to it.
constexpr char32_t kAnyCharacter = 0xFFFFFFFF;

char32_t WidenKana(char32_t half_width, std::wstring_view& rest) {
  const char32_t base = kFullWidthForms[half_width - kFirstHalfWidth];
  for (const VoicingMark& mark : kVoicingMarks) {
    if (!rest.starts_with(mark.half_width)) continue;
    const size_t index = mark.bases.find(base);
    if (index == mark.bases.npos) break;
    rest.remove_prefix(1);
    return mark.joined[index];
  }
  return base;
}

// Takes one character off the front of a text that is not empty.
inline char32_t TakeFolded(std::wstring_view& text) {
  char32_t code = TakeCodePoint(text);
  if (code >= 0x3000) {
    if (code == 0x3000) return U' ';
    if (code >= 0x3041 && code <= 0x3096) return code + (U'ァ' - U'ぁ');
    if (code < 0xFF01 || code > kLastHalfWidth) return code;
    if (code >= kFirstHalfWidth) return WidenKana(code, text);
    if (code <= 0xFF5E) code -= 0xFF01 - U'!';
  }
  return code >= U'a' && code <= U'z' ? code - (U'a' - U'A') : code;
}

bool Accepts(char32_t in_text, char32_t in_pattern) {
  return in_text == in_pattern || in_pattern == kAnyCharacter;
}

}  // namespace

std::u32string Fold(std::wstring_view text) {
  std::u32string folded;
  while (!text.empty()) folded += TakeFolded(text);
  return folded;
}

int CompareFolded(std::wstring_view a, std::wstring_view b) {
  // Neighbours in a sort often begin alike. Below the surrogates, a character folds by itself.
  while (!a.empty() && !b.empty() && a.front() == b.front() && a.front() < 0xD800) {
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  while (!a.empty() && !b.empty()) {
    const char32_t from_a = TakeFolded(a);
    const char32_t from_b = TakeFolded(b);
    if (from_a != from_b) return from_a < from_b ? -1 : 1;
  }
  return int{!a.empty()} - int{!b.empty()};
}

LikePattern::LikePattern(std::wstring_view pattern) : pieces_(1) {
  while (!pattern.empty()) {
    const wchar_t written = pattern.front();
    const char32_t folded = TakeFolded(pattern);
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
  if (folded_.size() < text.size()) folded_.resize(text.size());
  const char32_t* begin = folded_.data();
  char32_t* filled = folded_.data();
  while (!text.empty()) *filled++ = TakeFolded(text);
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
