#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "platform/bitmap.h"
#include "selection/folder_choice.h"

namespace vtdb {

struct FilterChoice {
  std::optional<std::wstring> text;  // none when there is no such choice
  int value = -1;
};

// What the host offers for each filter, by FilterType. Fixed texts come in the calling thread's
// resource language. For the host's thread only, and only while GDI+ runs.
class FilterChoices {
 public:
  static constexpr int kSizeCount = 8;
  static constexpr int kColorCount = 7;

  FilterChoices(Database& database, const Product& product);

  // The number of choices. Those of the maker filter are first listed anew, from the makers that
  // occur in the folders; after a failure, which is logged, the result is 0.
  int ListUpFilterByID(int type, const FolderChoice& folders);

  // The value is a maker's id, a colour's index or 0 for a size. Beyond a list it is -1, and 0 for
  // a type that has no list.
  FilterChoice FilterGetAt(int type, int index) const;

  // A colour's swatch; null for anything else.
  Bitmap* GetFilterImage(int type, int index) const;

 private:
  int ListUpFilter(const FolderChoice& folders);

  Database& database_;
  const Product& product_;
  std::array<BitmapPtr, kColorCount> filter_images_;
  std::vector<FilterChoice> makers_;
};

}  // namespace vtdb
