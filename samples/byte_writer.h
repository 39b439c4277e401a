#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

namespace vtdb::samples {

// Appends fields, little-endian unless it says otherwise.
class ByteWriter {
 public:
  ByteWriter& Number(std::uint64_t value, int width = 4) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    return *this;
  }
  ByteWriter& BigEndian(std::uint32_t value) { return Number(__builtin_bswap32(value)); }
  ByteWriter& Float(float value) { return Number(std::bit_cast<std::uint32_t>(value)); }
  ByteWriter& Double(double value) { return Number(std::bit_cast<std::uint64_t>(value), 8); }
  ByteWriter& Zeros(size_t count) { return Raw(Bytes(count)); }

  // None of these adds a terminator.
  ByteWriter& Raw(ByteView bytes) {
    for (const std::uint8_t byte : bytes) bytes_.push_back(byte);
    return *this;
  }
  ByteWriter& Text(std::string_view text) {
    return Raw({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  ByteWriter& Text(std::wstring_view text) {
    for (const wchar_t unit : text) Number(unit, 2);
    return *this;
  }

  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace vtdb::samples
