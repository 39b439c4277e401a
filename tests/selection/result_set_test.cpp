// The result set with a loader that the test holds up, which no real catalogue does on cue.

#include "selection/result_set.h"

#include "platform/format.h"
#include "support/child_process.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;

// Five rows, whose widths are their indexes. Row 1 is dropped, and row 3 waits to be let go, in
// being read or in being fetched.
class SlowRows : public RowSource {
 public:
  enum class Hold { kInRead, kInFetch };

  explicit SlowRows(Hold hold) : hold_(hold) {}
  ~SlowRows() override { ended_.Set(); }

  int count() const override { return 5; }

  void MoveTo(int index) override {
    if (index == 3 && hold_ == Hold::kInFetch) WaitToGoOn();
  }

  std::optional<PARTNAME2> Read(int index, RowStorage& storage, std::atomic<LoaderStep>&) override {
    if (index == 1) return {};
    if (index == 3 && hold_ == Hold::kInRead) WaitToGoOn();
    return PARTNAME2{.cloud_id = storage.Keep(Format(L"C%d", index)), .width = index};
  }

 private:
  void WaitToGoOn() const {
    stuck_.Set();
    go_on_.Wait();
  }

  const Hold hold_;
  const Signal stuck_{L"stuck"}, go_on_{L"go_on"}, ended_{L"ended"};
};

class ResultSetTest : public DatabaseTest {
 protected:
  explicit ResultSetTest(SlowRows::Hold hold = SlowRows::Hold::kInRead) {
    results->Load(std::make_unique<SlowRows>(hold), /*id=*/7);
    stuck.Wait();
  }

  const Signal stuck{L"stuck"}, go_on{L"go_on"}, ended{L"ended"};
  const GdiplusSession gdiplus;
  std::optional<ResultSet> results{log};
};

class FetchingResultSetTest : public ResultSetTest {
 protected:
  FetchingResultSetTest() : ResultSetTest(SlowRows::Hold::kInFetch) {}
};

TEST_F(ResultSetTest, ReadersWaitForTheirRowsButNotForEver) {
  EXPECT_EQ(results->WaitForCloudId(1), L"C2");
  results->SetFileExist(1, true);
  results->SetFileExist(2, true);  // not loaded yet
  results->SetFileExist(-1, true);
  EXPECT_FALSE(results->GetAt(2));
  EXPECT_EQ(results->GetIndex(L"", L""), -1);

  go_on.Set();
  // The provisional last row never comes, so the index is clamped anew.
  EXPECT_EQ(results->GetAt(4).value().width, 4);
  EXPECT_TRUE(results->GetAt(1).value().file_exist);
  EXPECT_FALSE(results->GetAt(2).value().file_exist);
  EXPECT_TRUE(results->WaitThread(8));
  EXPECT_THAT(site.LogLines(), testing::IsEmpty());
}

TEST_F(ResultSetTest, AnOrphanedLoaderTouchesNothing) {
  EXPECT_FALSE(results->WaitThread(8));
  go_on.Set();
  ended.Wait();

  EXPECT_EQ(results->GetAt(1).value().width, 2);
  EXPECT_FALSE(results->GetAt(2)) << "neither stored nor clamped to a final count";
  EXPECT_EQ(results->GetThumbnail(2), nullptr);
  EXPECT_TRUE(results->WaitThread(9));
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::WaitThread Thread Timeout!!! NewID:8 OldID:7 nLoop=3 nStep=1",
                          "CVTDB_Lib::GetThumbnail Too much rewind Abort RewindCount=51"));
}

TEST_F(ResultSetTest, AnOrphanedLoaderOutlivesTheResultSet) {
  results.reset();
  go_on.Set();
  ended.Wait();
  EXPECT_THAT(site.LogLines(), ElementsAre(testing::HasSubstr("NewID:-1 OldID:7")));
}

// The log tells a loader that is stuck in fetching the next row from one stuck in reading its row.
TEST_F(FetchingResultSetTest, AnOrphanedLoaderTellsWhereItWasHeldUp) {
  EXPECT_FALSE(results->WaitThread(8));
  go_on.Set();
  ended.Wait();
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::WaitThread Thread Timeout!!! NewID:8 OldID:7 nLoop=2 nStep=8"));
}

}  // namespace
}  // namespace vtdb::test
