#include "indexing/byte_reader.h"

#include <bit>

namespace vtdb {
namespace {

std::string_view AsChars(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

ByteSource ByteSource::Of(ByteView bytes) {
  return {bytes.size(), [bytes](std::uint64_t offset, std::uint64_t count) -> std::optional<Bytes> {
            ByteReader reader(bytes);
            reader.Take(offset);
            const ByteView piece = reader.Take(count);
            if (reader.failed()) return {};
            return Bytes(piece.begin(), piece.end());
          }};
}

ByteView ByteReader::Take(std::uint64_t count) {
  failed_ = failed_ || count > rest_.size();
  if (failed_) return {};
  const ByteView taken = rest_.first(static_cast<size_t>(count));
  rest_ = rest_.subspan(taken.size());
  return taken;
}

std::uint64_t ByteReader::Unsigned(size_t width) {
  const ByteView bytes = Take(width);
  std::uint64_t value = 0;
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

double ByteReader::Double() { return std::bit_cast<double>(Unsigned(sizeof(double))); }

bool StartsWith(ByteView bytes, std::string_view prefix) {
  return AsChars(bytes).starts_with(prefix);
}

std::string_view NarrowText(ByteView bytes) {
  const std::string_view text = AsChars(bytes);
  return text.substr(0, text.find('\0'));
}

std::wstring Utf16Text(ByteView bytes) {
  std::wstring text;
  ByteReader reader(bytes);
  while (const std::uint64_t unit = reader.Unsigned(2)) text += static_cast<wchar_t>(unit);
  return text;
}

}  // namespace vtdb
