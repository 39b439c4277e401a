#include "sync_test.h"

namespace vtdb::test {
namespace {

TEST_F(SyncTest, SeveralPagesOfBothKindsAreStored) {
  Publish({.parts = 1010, .materials = 1001});
  Start();
  ASSERT_TRUE(Update());
  EXPECT_EQ(Requested("dvpv_list").size(), 4u);
  EXPECT_EQ(Count("MainTable WHERE length(THUMBNAIL) > 0"), 2011);
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

}  // namespace
}  // namespace vtdb::test
