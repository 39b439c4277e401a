#include <gmock/gmock.h>

#include "microsoft_caller.h"
#include "platform/bitmap.h"
#include "resource_ids.h"

namespace vtdb::test {
namespace {

int LiveHeapBlocks() {
  int count = 0;
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(GetProcessHeap(), &entry)) count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
  return count;
}

TEST(HostBitmapTest, AMicrosoftBuiltHostCanUseCloneAndDeleteABitmap) {
  const GdiplusSession gdiplus;
  const auto play_host = [] {
    Bitmap* const bitmap = BitmapFromPngResource(IDP_COLOR_RED).release();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(MicrosoftNativeImage(bitmap), bitmap->native());

    auto* const clone = static_cast<Bitmap*>(MicrosoftClone(bitmap));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->native(), bitmap->native());
    MicrosoftDelete(bitmap);

    EXPECT_EQ(LockedPixels(*clone, LockedPixels::Access::kRead).Row(8)[8], 0xFFD43A2F);
    MicrosoftDelete(clone);
  };
  play_host();  // the first decoding loads codecs, which stay

  constexpr int kRounds = 30;
  const int before = LiveHeapBlocks();
  for (int round = 0; round < kRounds; ++round) play_host();
  EXPECT_LT(LiveHeapBlocks() - before, kRounds);
}

}  // namespace
}  // namespace vtdb::test
