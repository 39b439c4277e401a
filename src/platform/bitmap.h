#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/bytes.h"

namespace Gdiplus {
class Bitmap;
class GpBitmap;
class BitmapData;
}  // namespace Gdiplus

namespace vtdb {

// GDI+ is usable while one of these lives. Every Bitmap must be gone before the last one is.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

// A GDI+ bitmap that is, byte for byte, the Gdiplus::Bitmap of a host built with Microsoft's
// compiler: such a host can draw it, clone it and, where it owns it, delete it.
//
// Our compiler's own Gdiplus::Bitmap will not do, because it gives a virtual destructor two slots
// and Microsoft's gives it one. Hence the two virtual functions below, which are Microsoft's table.
// Do not add, reorder or remove virtual functions or data members.
class Bitmap final {
 public:
  // Takes the native image over.
  explicit Bitmap(Gdiplus::GpBitmap* native) : native_(native) {}
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // GDI+ objects live on GDI+'s heap, where the host's inline code expects them.
  static void* operator new(size_t size);
  static void operator delete(void* memory);

  int width() const;
  int height() const;
  Gdiplus::GpBitmap* native() const { return native_; }

  // Draws the whole bitmap, scaled to the given size in pixels.
  void Draw(HDC device, int x, int y, int width, int height) const;

 private:
  virtual void* DeletingDestructor(unsigned flags);
  virtual Bitmap* Clone();

  Gdiplus::GpBitmap* native_;
  [[maybe_unused]] int last_status_ = 0;  // the host's inline code reads and writes these two
  [[maybe_unused]] int load_status_ = 0;
};

using BitmapPtr = std::unique_ptr<Bitmap>;

inline Gdiplus::Bitmap* ForHost(Bitmap* bitmap) {
  return reinterpret_cast<Gdiplus::Bitmap*>(bitmap);
}

// Null when the bytes are no image that GDI+ decodes, or one too large for a 32-bit process.
BitmapPtr BitmapFromMemory(ByteView image);

// The module's "PNG" resource in the calling thread's language; null when there is none.
BitmapPtr BitmapFromPngResource(int id);

// A bitmap's pixels as 32-bit ARGB values, for one scope. Changes reach the bitmap at its end.
class LockedPixels {
 public:
  enum class Access { kRead, kReadWrite };

  LockedPixels(const Bitmap& bitmap, Access access);
  ~LockedPixels();

  // False when the pixels could not be locked; there are no rows then.
  explicit operator bool() const { return data_ != nullptr; }

  std::span<std::uint32_t> Row(int y) const;

 private:
  const Bitmap& bitmap_;
  std::unique_ptr<Gdiplus::BitmapData> data_;
};

}  // namespace vtdb
