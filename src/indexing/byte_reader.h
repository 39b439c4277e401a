#pragma once

// What the readers of part and material files share. Needs no Windows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace vtdb {

// Turns bytes of one code page into UTF-16.
using TextDecoder = std::function<std::wstring(std::string_view)>;

// A file's bytes, fetched piece by piece: a model may be far larger than its preview.
struct ByteSource {
  // The bytes must outlive the source.
  static ByteSource Of(ByteView bytes);

  std::uint64_t size = 0;
  // Exactly `count` bytes. A range that leaves the file is refused before memory is taken for it.
  std::function<std::optional<Bytes>(std::uint64_t offset, std::uint64_t count)> read;
};

// Reads little-endian fields in a row. The first one that leaves the bytes fails the reader, and
// it and all later ones read as 0 or as nothing.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : rest_(bytes) {}

  bool failed() const { return failed_; }

  ByteView Take(std::uint64_t count);
  // `width` counts bytes, at most 8.
  std::uint64_t Unsigned(size_t width);
  double Double();

 private:
  ByteView rest_;
  bool failed_ = false;
};

bool StartsWith(ByteView bytes, std::string_view prefix);

// The text up to its terminator, or all of the bytes when there is none.
std::string_view NarrowText(ByteView bytes);
std::wstring Utf16Text(ByteView bytes);

}  // namespace vtdb
