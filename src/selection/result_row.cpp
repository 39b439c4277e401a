#include "selection/result_row.h"

#include <algorithm>
#include <cstring>

namespace vtdb {
namespace {

// Blocks double from 32 KB to 1 MB: a small result stays small, and a large one never needs a long
// run of free addresses.
constexpr size_t kFirstBlockSize = 32 * 1024;
constexpr size_t kMostDoublings = 5;

}  // namespace

std::wstring_view RowStorage::Keep(std::wstring_view text) {
  if (text.empty()) return {};
  return {static_cast<const wchar_t*>(Copy(text.data(), text.size() * sizeof(wchar_t))),
          text.size()};
}

ByteView RowStorage::Keep(ByteView bytes) {
  if (bytes.empty()) return {};
  return {static_cast<const std::uint8_t*>(Copy(bytes.data(), bytes.size())), bytes.size()};
}

const void* RowStorage::Copy(const void* data, size_t size) {
  const size_t taken = size + size % alignof(wchar_t);
  if (taken > unused_.size()) {
    const size_t block_size =
        std::max(taken, kFirstBlockSize << std::min(blocks_.size(), kMostDoublings));
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(block_size));
    unused_ = {blocks_.back().get(), block_size};
  }
  const void* const copy = std::memcpy(unused_.data(), data, size);
  unused_ = unused_.subspan(taken);
  return copy;
}

}  // namespace vtdb
