#include "selection/thumbnails.h"

#include <algorithm>

#include "resource_ids.h"

namespace vtdb {
namespace {

// Replaces the pixels of the bottom-left corner, alpha included.
bool OverlayThumbnailBadge(const Bitmap& thumbnail, const Bitmap& badge) {
  const int top = thumbnail.height() - badge.height();
  if (top < 0 || thumbnail.width() < badge.width()) return false;
  const LockedPixels to(thumbnail, LockedPixels::Access::kReadWrite);
  const LockedPixels from(badge, LockedPixels::Access::kRead);
  if (!to || !from) return false;
  for (int y = badge.height(); y-- > 0;) std::ranges::copy(from.Row(y), to.Row(top + y).begin());
  return true;
}

}  // namespace

Thumbnails::Thumbnails() : badge_image_(BitmapFromPngResource(IDP_BADGE)) {}

Bitmap* Thumbnails::Get(int index, const PARTNAME2& row) {
  Decoded& decoded = decoded_[index];
  if (!decoded.bitmap) decoded.bitmap = BitmapFromMemory(row.thumbnail);
  if (decoded.bitmap && badge_image_ && !row.file_exist && !decoded.has_badge) {
    decoded.has_badge = OverlayThumbnailBadge(*decoded.bitmap, *badge_image_);
  }
  return decoded.bitmap.get();
}

}  // namespace vtdb
