#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace vtdb {

// One part or material of a selection. Its texts and bytes lie in a RowStorage.
struct PARTNAME2 {
  std::optional<std::wstring_view> style;
  std::wstring_view cloud_id;
  std::wstring_view file_name;
  std::wstring_view folder_path;  // relative to the common data folder, with a closing backslash
  std::wstring_view maker;
  std::wstring_view series;
  std::wstring_view name;
  std::wstring_view model;
  std::wstring_view color;
  std::wstring_view price;
  std::wstring_view special;
  std::wstring_view material;
  std::wstring_view remark;
  std::wstring_view display_name;
  std::wstring_view url;
  int width = 0;
  int depth = 0;
  int height = 0;
  bool file_exist = false;
  int folder1_id = 0;
  int folder2_id = 0;
  int folder3_id = 0;
  int folder4_id = 0;
  ByteView thumbnail;  // as stored: a 32-bit process has no room for all of them decoded
};

// Keeps texts and bytes in a few large blocks, so that tens of thousands of rows are cheap to make
// and to drop. One thread adds at a time; what was added never moves and any thread may read it.
class RowStorage {
 public:
  std::wstring_view Keep(std::wstring_view text);
  ByteView Keep(ByteView bytes);

 private:
  const void* Copy(const void* data, size_t size);

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::span<std::byte> unused_;  // the rest of the last block
};

}  // namespace vtdb
