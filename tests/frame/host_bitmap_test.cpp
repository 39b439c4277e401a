#include <gmock/gmock.h>

#include "database/statement.h"
#include "microsoft_caller.h"
#include "platform/bitmap.h"
#include "platform/module.h"
#include "resource_ids.h"
#include "support/host_test.h"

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

TEST_F(HostTest, TheThumbnailOfAFileIsTheHostsToKeep) {
  const GdiplusSession gdiplus;
  const HRSRC png = FindResourceW(ThisModule(), MAKEINTRESOURCEW(IDP_COLOR_RED), L"PNG");
  Connection connection(site.catalog_path());
  Execute(connection, "INSERT INTO FileTable (FILE_ID) VALUES (1)");
  Execute(connection, "INSERT INTO MainTable (FILE_ID, ORIGINAL, THUMBNAIL) VALUES (1, 'a.v3d', ?)",
          ByteView(static_cast<const std::uint8_t*>(LoadResource(ThisModule(), png)),
                   SizeofResource(ThisModule(), png)));
  dll.Init(site);
  int handle = 0;
  wchar_t* const none = nullptr;
  ASSERT_EQ(API(VTDB_GetAttrFromFileName)(L"a.v3d", none, none, none, none, none, none, none, none,
                                          none, none, none, none, none, none, none, none, &handle),
            1);
  ASSERT_NE(handle, 0);
  API(VTDB_Terminate)();

  auto* const clone = static_cast<Bitmap*>(MicrosoftClone(reinterpret_cast<void*>(handle)));
  ASSERT_NE(clone, nullptr);
  MicrosoftDelete(reinterpret_cast<void*>(handle));
  EXPECT_EQ(LockedPixels(*clone, LockedPixels::Access::kRead).Row(8)[8], 0xFFD43A2F);
  MicrosoftDelete(clone);
}

}  // namespace
}  // namespace vtdb::test
