#include "selection/thumbnails.h"

#include <algorithm>
#include <iterator>

#include "resource_ids.h"

namespace vtdb {
namespace {

using Pixels = std::vector<std::uint32_t>;  // row after row

Pixels PixelsOf(const Bitmap& image) {
  const LockedPixels locked(image, LockedPixels::Access::kRead);
  const int height = locked ? image.height() : 0;
  Pixels pixels;
  for (int y = 0; y < height; ++y) std::ranges::copy(locked.Row(y), std::back_inserter(pixels));
  return pixels;
}

// Puts `pixels`, alpha included, in the badge's place at the bottom left, and returns those that
// were there. Empty after a failure, and for a thumbnail that is smaller than the badge.
Pixels OverlayThumbnailBadge(const Bitmap& thumbnail, const Bitmap& badge, Pixels pixels) {
  const int width = badge.width();
  const int top = thumbnail.height() - badge.height();
  if (top < 0 || thumbnail.width() < width) return {};
  const LockedPixels locked(thumbnail, LockedPixels::Access::kReadWrite);
  if (!locked) return {};
  int y = top;
  for (auto row = pixels.begin(); row != pixels.end(); row += width) {
    std::swap_ranges(row, row + width, locked.Row(y++).begin());
  }
  return pixels;
}

}  // namespace

Thumbnails::Thumbnails() : badge_image_(BitmapFromPngResource(IDP_BADGE)) {}

Bitmap* Thumbnails::Get(int index, const PARTNAME2& row) {
  auto& [bitmap, backup] = decoded_[index];
  if (!bitmap) bitmap = BitmapFromMemory(row.thumbnail);
  if (!bitmap || !badge_image_) return bitmap.get();

  if (!row.file_exist && backup.empty()) {
    backup = OverlayThumbnailBadge(*bitmap, *badge_image_, PixelsOf(*badge_image_));
  } else if (row.file_exist && !backup.empty()) {
    if (!OverlayThumbnailBadge(*bitmap, *badge_image_, backup).empty()) backup.clear();
  }
  return bitmap.get();
}

}  // namespace vtdb
