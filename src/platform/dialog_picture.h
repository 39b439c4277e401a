#pragma once

#include <windows.h>

#include "platform/bitmap.h"

namespace vtdb {

// A PNG resource in a top corner of a dialog, which grows and shrinks with the dialog's font.
// GDI+ must be running for as long as it lives.
class DialogPicture {
 public:
  enum class Corner { kTopLeft, kTopRight };

  struct Layout {
    Corner corner;
    int margin;         // to both edges of the corner, in the picture's own pixels
    SIZE design_units;  // the dialog base units at which the picture has its own size
  };

  DialogPicture(int png_id, const Layout& layout)
      : bitmap_(BitmapFromPngResource(png_id)), layout_(layout) {}

  // Draws nothing when the resource could not be loaded.
  void Draw(HWND dialog, HDC device) const;

 private:
  BitmapPtr bitmap_;
  Layout layout_;
};

}  // namespace vtdb
