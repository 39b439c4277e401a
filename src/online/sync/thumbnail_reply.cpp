#include "online/sync/thumbnail_reply.h"

#include <algorithm>

namespace vtdb {
namespace {

constexpr size_t kSearchedLength = 1024;
constexpr std::string_view kErrorWords[] = {"ERR AUTHORITY", "ERR SESSION", "ERR DIFF SESSION",
                                            "ERR PROGRAM"};

size_t CharacterLength(unsigned char first) {
  const bool lead_byte = (first >= 0x80 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFE);
  return lead_byte ? 2 : 1;
}

bool StartsWithKey(std::string_view text, std::string_view key) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  return text.size() > key.size() && text[key.size()] == ':' &&
         std::ranges::equal(key, text.substr(0, key.size()), {}, upper, upper);
}

}  // namespace

std::string_view FindReplyValue(std::string_view data, std::string_view key) {
  for (size_t at = 0; at < data.size(); at += CharacterLength(data[at])) {
    if (!StartsWithKey(data.substr(at), key)) continue;
    const std::string_view rest = data.substr(at + key.size() + 1);
    size_t end = 0;
    while (end < rest.size() && rest[end] != '\r') end += CharacterLength(rest[end]);
    return rest.substr(0, std::min(end, rest.find('\0')));
  }
  return {};
}

bool IsThumbnailRefusal(std::string_view body) {
  const std::string_view result = FindReplyValue(body.substr(0, kSearchedLength), "RESULT");
  return std::ranges::find(kErrorWords, result) != std::end(kErrorWords);
}

}  // namespace vtdb
