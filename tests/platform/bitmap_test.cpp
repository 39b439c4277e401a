/*
 * Checks that the PNG resources load as bitmaps and that bytes which are no usable image give
 * null.
 */
#include "platform/bitmap.h"

#include <gmock/gmock.h>

#include "platform/module.h"
#include "resource_ids.h"
#include "support/host_test.h"

namespace vtdb::test {
namespace {

class BitmapTest : public testing::Test {
  // Lives as long as the fixture, so GDI+ keeps running until the bitmaps local to a test are
  // gone.
  const GdiplusSession gdiplus_;
};

Bytes Pixels(const Bitmap& bitmap) {
  // The rows are copied while the lock is held, so the result outlives a temporary bitmap such as
  // the banner's.
  const LockedPixels pixels(bitmap, LockedPixels::Access::kRead);
  Bytes all;
  for (int y = 0; y < bitmap.height(); ++y)
    all.insert(all.end(), pixels.Row(y).begin(), pixels.Row(y).end());
  return all;
}

TEST_F(BitmapTest, EveryPictureLoadsAndTheBannersFollowTheLanguage) {
  for (const int id : {134, 136, 137, 139, 140, 141, 142, 143, 144, 145, 146, 1001}) {
    EXPECT_NE(BitmapFromPngResource(id), nullptr) << id;
  }
  EXPECT_EQ(BitmapFromPngResource(135), nullptr);

  const auto banner = [](LANGID language) {
    const ResourceLanguage scope(language);
    return Pixels(*BitmapFromPngResource(IDP_LOGIN_BANNER));
  };
  EXPECT_TRUE(banner(kEnglish) != banner(kJapanese));
}

TEST_F(BitmapTest, BytesThatAreNoImageGiveNoBitmap) {
  const HRSRC resource = FindResourceW(ThisModule(), MAKEINTRESOURCEW(IDP_TABULATION), L"PNG");
  const auto* const start = static_cast<const std::uint8_t*>(LoadResource(ThisModule(), resource));
  const Bytes png(start, start + SizeofResource(ThisModule(), resource));
  ASSERT_NE(BitmapFromMemory(png), nullptr);

  Bytes huge = png;
  // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, highest byte first, so a 1
  // in the second byte of each stands for 65,536.
  huge[17] = huge[21] = 1;  // over 65,536 pixels each way
  for (const Bytes& bad : {Bytes(), Bytes(100, 7), Bytes(png.begin(), png.begin() + 200), huge}) {
    EXPECT_EQ(BitmapFromMemory(bad), nullptr) << bad.size();
  }
}

}  // namespace
}  // namespace vtdb::test
