#include "platform/bitmap.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+ needs the COM declarations first.
#include <gdiplus.h>

#include "platform/handles.h"
#include "platform/image_header.h"
#include "platform/module.h"

namespace vtdb {
namespace {

namespace flat = Gdiplus::DllExports;

// 128 MB once decoded.
constexpr std::uint64_t kMostPixels = 32 * 1024 * 1024;

}  // namespace

GdiplusSession::GdiplusSession() {
  const Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

Bitmap::~Bitmap() { flat::GdipDisposeImage(native_); }

void* Bitmap::operator new(size_t size) {
  void* const memory = flat::GdipAlloc(size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void Bitmap::operator delete(void* memory) { flat::GdipFree(memory); }

void* Bitmap::DeletingDestructor(unsigned flags) {
  constexpr unsigned kFreeMemory = 1;
  void* const memory = this;
  this->~Bitmap();
  if (flags & kFreeMemory) flat::GdipFree(memory);
  return memory;
}

// Only the host calls this, so it must not throw.
Bitmap* Bitmap::Clone() {
  Gdiplus::GpImage* copy = nullptr;
  last_status_ = flat::GdipCloneImage(native_, &copy);
  if (last_status_ != Gdiplus::Ok) return nullptr;
  try {
    return new Bitmap(static_cast<Gdiplus::GpBitmap*>(copy));
  } catch (const std::bad_alloc&) {
    flat::GdipDisposeImage(copy);
    return nullptr;
  }
}

int Bitmap::width() const {
  UINT width = 0;
  flat::GdipGetImageWidth(native_, &width);
  return static_cast<int>(width);
}

int Bitmap::height() const {
  UINT height = 0;
  flat::GdipGetImageHeight(native_, &height);
  return static_cast<int>(height);
}

void Bitmap::Draw(HDC device, int x, int y, int width, int height) const {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (flat::GdipCreateFromHDC(device, &graphics) != Gdiplus::Ok) return;
  flat::GdipDrawImageRectI(graphics, native_, x, y, width, height);
  flat::GdipDeleteGraphics(graphics);
}

BitmapPtr BitmapFromMemory(ByteView image) {
  if (image.empty() || DeclaredPixelCount(image) > kMostPixels) return nullptr;

  // The stream copies the bytes, and the bitmap keeps the stream for as long as it needs it.
  const ComPtr<IStream> stream(SHCreateMemStream(image.data(), image.size()));
  Gdiplus::GpBitmap* native = nullptr;
  if (!stream || flat::GdipCreateBitmapFromStream(stream.get(), &native) != Gdiplus::Ok) {
    return nullptr;
  }
  auto bitmap = std::make_unique<Bitmap>(native);
  // GDI+ may put decoding off until the first use; damage has to show now.
  if (std::uint64_t{1} * bitmap->width() * bitmap->height() > kMostPixels ||
      flat::GdipImageForceValidation(native) != Gdiplus::Ok) {
    return nullptr;
  }
  return bitmap;
}

BitmapPtr BitmapFromPngResource(int id) {
  const HRSRC resource = FindResourceW(ThisModule(), MAKEINTRESOURCEW(id), L"PNG");
  const HGLOBAL loaded = resource ? LoadResource(ThisModule(), resource) : nullptr;
  if (!loaded) return nullptr;
  return BitmapFromMemory({static_cast<const std::uint8_t*>(LockResource(loaded)),
                           SizeofResource(ThisModule(), resource)});
}

LockedPixels::LockedPixels(const Bitmap& bitmap, Access access)
    : bitmap_(bitmap), data_(std::make_unique<Gdiplus::BitmapData>()) {
  UINT mode = Gdiplus::ImageLockModeRead;
  if (access == Access::kReadWrite) mode |= Gdiplus::ImageLockModeWrite;
  const Gdiplus::Rect whole(0, 0, bitmap.width(), bitmap.height());
  if (flat::GdipBitmapLockBits(bitmap.native(), &whole, mode, PixelFormat32bppARGB, data_.get()) !=
      Gdiplus::Ok) {
    data_.reset();
  }
}

LockedPixels::~LockedPixels() {
  if (data_) flat::GdipBitmapUnlockBits(bitmap_.native(), data_.get());
}

std::span<std::uint32_t> LockedPixels::Row(int y) const {
  auto* const row = static_cast<std::uint8_t*>(data_->Scan0) + y * data_->Stride;
  return {reinterpret_cast<std::uint32_t*>(row), data_->Width};
}

}  // namespace vtdb
