#include "platform/dialog_picture.h"

#include "platform/dialog.h"

namespace vtdb {

void DialogPicture::Draw(HWND dialog, HDC device) const {
  if (!bitmap_) return;
  const SIZE units = MapDialogBaseUnits(dialog).value_or(layout_.design_units);
  const auto across = [&](int pixels) { return pixels * units.cx / layout_.design_units.cx; };
  const auto down = [&](int pixels) { return pixels * units.cy / layout_.design_units.cy; };

  RECT client{};
  GetClientRect(dialog, &client);
  const int left = layout_.corner == Corner::kTopLeft
                       ? across(layout_.margin)
                       : client.right - across(bitmap_->width() + layout_.margin);
  bitmap_->Draw(device, left, down(layout_.margin), across(bitmap_->width()),
                down(bitmap_->height()));
}

}  // namespace vtdb
