#include "indexing/extend_blocks.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vtdb {
namespace {

using enum PartProperties::Slot;

void FillGap(std::wstring& slot, std::wstring text) {
  if (slot.empty()) slot = std::move(text);
}

// A string of `unit` bytes or fewer has room for its terminator only.
template <typename Decode>
void ReadStringBlock(ByteView block, size_t unit, const Decode& decode,
                     PartProperties::Texts& texts) {
  constexpr std::uint64_t kKnownVersion = 1;
  ByteReader reader(block);
  if (reader.Unsigned(4) != kKnownVersion) return;
  reader.Take(4);
  for (int slot = kSeries; slot < PartProperties::kSlotCount; ++slot) {
    const ByteView bytes = reader.Take(reader.Unsigned(4));
    if (bytes.size() > unit) FillGap(texts[slot], decode(bytes));
  }
}

// The length takes 1, 2, 4 or 8 bytes, a field of all ones announcing the next wider one. The
// 16-bit value 0xFFFE instead marks a UTF-16 text, whose length starts over.
std::wstring ReadSerializedString(ByteReader& reader, const TextDecoder& ansi) {
  constexpr std::uint64_t kUtf16Mark = 0xFFFE;
  const auto short_length = [&] {
    const std::uint64_t length = reader.Unsigned(1);
    if (length < 0xFF) return length;
    return reader.Unsigned(2);
  };
  std::uint64_t length = short_length();
  const bool wide = length == kUtf16Mark;
  if (wide) length = short_length();
  if (length == 0xFFFF) length = reader.Unsigned(4);
  if (length == 0xFFFFFFFF) length = reader.Unsigned(8);

  if (!wide) return ansi(NarrowText(reader.Take(length)));
  return Utf16Text(reader.Take(std::min(length, UINT64_MAX / 2) * 2));
}

std::wstring WholeNumber(double value) {
  char digits[std::numeric_limits<double>::max_exponent10 + 3];
  return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, 0).ptr};
}

// Takes at most `characters` characters and `most_bytes` bytes, never half a character.
std::string_view TakeColumn(std::string_view& text, size_t characters, size_t most_bytes) {
  size_t size = 0;
  for (; characters > 0 && size < text.size(); --characters) {
    const auto byte = static_cast<unsigned char>(text[size]);
    const bool is_lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    const size_t next = std::min(size + (is_lead ? 2 : 1), text.size());
    if (next > most_bytes) break;
    size = next;
  }
  const std::string_view column = text.substr(0, size);
  text.remove_prefix(size);
  return column.substr(0, column.find_last_not_of(' ') + 1);
}

}  // namespace

void ReadBlock621(ByteView block, PartProperties::Texts& texts) {
  ReadStringBlock(block, 2, Utf16Text, texts);
}

void ReadBlock321(ByteView block, const TextDecoder& japanese, PartProperties::Texts& texts) {
  const auto decode = [&](ByteView bytes) { return japanese(NarrowText(bytes)); };
  ReadStringBlock(block, 1, decode, texts);
}

void ReadBlock101(ByteView block, const TextDecoder& ansi, PartProperties::Texts& texts) {
  constexpr int kUnused = -1;
  constexpr int kStringSlots[] = {kUnused,      kUnused, kMakerName, kArticleName, kUnused,
                                  kModelNumber, kUnused, kColor,     kFeatures};
  PartProperties::Texts found;
  ByteReader reader(block);
  const std::uint64_t version = reader.Unsigned(4);
  reader.Take(8);
  for (const int slot : kStringSlots) {
    std::wstring text = ReadSerializedString(reader, ansi);
    if (slot != kUnused) found[slot] = std::move(text);
  }
  for (const int slot : {kWidth, kDepth, kHeight}) {
    if (const double size = reader.Double(); size > 0) found[slot] = WholeNumber(size);
  }
  if (const double price = reader.Double(); price != 0) found[kPrice] = WholeNumber(price);

  // Nothing below is used, but a record that lacks it is not to be trusted.
  reader.Take(4);
  if (version > 1) ReadSerializedString(reader, ansi);
  if (version > 2) reader.Take(8);
  if (version > 3) reader.Take(4);
  if (reader.failed()) return;

  for (int slot = kSeries; slot < PartProperties::kSlotCount; ++slot)
    FillGap(texts[slot], std::move(found[slot]));
}

std::array<std::string_view, 4> SplitAttributeText(std::string_view text) {
  constexpr size_t kNameColumn = 48;
  constexpr size_t kPriceColumn = 16;
  constexpr size_t kMostBytes = 299;  // only the remark can reach this
  return {TakeColumn(text, kNameColumn, kMostBytes), TakeColumn(text, kNameColumn, kMostBytes),
          TakeColumn(text, kPriceColumn, kMostBytes), TakeColumn(text, text.size(), kMostBytes)};
}

}  // namespace vtdb
