#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "selection/result_row.h"

namespace vtdb {

// The thumbnails that the host has asked for, decoded. They are kept apart from the rows because a
// loader may hold those beyond the end of GDI+. For the host's thread only.
class Thumbnails {
 public:
  Thumbnails();

  // The same bitmap for an index until Clear(), with the badge while the row's file is absent. Null
  // when the row has no thumbnail or a damaged one.
  Bitmap* Get(int index, const PARTNAME2& row);
  void Clear() { decoded_.clear(); }

 private:
  struct Decoded {
    BitmapPtr bitmap;
    std::vector<std::uint32_t> badge_backup;  // the pixels under the badge; empty without one
  };

  const BitmapPtr badge_image_;
  std::unordered_map<int, Decoded> decoded_;
};

}  // namespace vtdb
