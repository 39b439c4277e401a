#pragma once

// Each target hands one input to a part of the library, and checks what must hold for any input.
// targets.cpp gives them their names.

#include <array>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/text.h"

// Ends the run, and libFuzzer keeps the input.
#define REQUIRE(condition) \
  ((condition) ? void() : ::vtdb::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace vtdb::fuzz {

[[noreturn]] void Fail(const char* condition, const char* file, int line);

inline ByteView AsBytes(std::string_view input) {
  return {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()};
}

// The input as several values, one a line. The last takes all that is left.
template <size_t Count>
std::array<std::string_view, Count> Lines(std::string_view input) {
  std::array<std::string_view, Count> lines;
  for (size_t i = 0; i + 1 < Count; ++i) {
    lines[i] = input.substr(0, input.find('\n'));
    input.remove_prefix(std::min(lines[i].size() + 1, input.size()));
  }
  lines.back() = input;
  return lines;
}

// The input as UTF-8, which keeps the seeds readable. U+E000..U+E7FF stand for the surrogates, so
// that lone ones occur too.
inline std::wstring Wide(std::string_view input) {
  std::wstring text = FromUtf8(input);
  for (wchar_t& unit : text) {
    if (unit >= 0xE000 && unit <= 0xE7FF) unit -= 0xE000 - 0xD800;
  }
  return text;
}

// file_targets.cpp
void TextureBlock(std::string_view input);
void Preview(std::string_view input);
void ExtendBlocks(std::string_view input);
void AttributeText(std::string_view input);
void SideCar(std::string_view input);
void ImageHeader(std::string_view input);
void FamilyLists(std::string_view input);

// online_targets.cpp
void ConnectionSettings(std::string_view input);
void BypassPattern(std::string_view input);
void ProxyList(std::string_view input);
void Login(std::string_view input);
void ContentReplies(std::string_view input);
void MasterReplies(std::string_view input);
void ThumbnailReply(std::string_view input);

// text_targets.cpp
void Utf8(std::string_view input);
void FoldOrder(std::string_view input);
void Like(std::string_view input);
void Paths(std::string_view input);
void SizeText(std::string_view input);

// xml_target.cpp
void XmlNesting(std::string_view input);

}  // namespace vtdb::fuzz
