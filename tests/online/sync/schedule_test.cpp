/*
 * Checks when an update contacts the service, from which date it asks and when it stores a new
 * one. VTDB_UpdateDBAll returns 1 in all these cases, even for a failed update, so the tests judge
 * by the requests the service saw and by the date in the registry. Those dates are text with the
 * largest unit first, so comparing the strings compares the times.
 */
#include <ole2.h>

#include "platform/system_time.h"
#include "platform/text.h"
#include "support/user.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

using ScheduleTest = SyncTest;

// Negative hours give a time in the future. An OLE date counts days, hence the division by 24.
std::wstring HoursAgo(int hours) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  double date = 0;
  SystemTimeToVariantTime(&time, &date);
  VariantTimeToSystemTime(date - hours / 24.0, &time);
  return FormatDateTime(time);
}

TEST_F(ScheduleTest, AnUpdateIsDueAfterThreeDaysAndStartsFromTheLastOne) {
  Publish({.materials = 1});
  dll.Init(site);
  // 70 hours is just short of three days, which are 72, and -100 is a date in the future; neither
  // makes an update due.
  for (const int hours : {70, -100}) {
    SetLastUpdate(HoursAgo(hours));
    EXPECT_EQ(API(VTDB_UpdateDBAll)(0), 1);
    EXPECT_EQ(API(VTDB_UpdateStartUpDBAll)(), 1);
    EXPECT_THAT(service.TakeTargets(), IsEmpty());
  }

  const std::wstring last = HoursAgo(74);
  SetLastUpdate(last);
  EXPECT_EQ(API(VTDB_UpdateDBAll)(0), 1);
  // Only the day goes into the request: a last update of 2024/03/01 12:00:00 would be sent as
  // date=2024-03-01.
  EXPECT_THAT(service.TakeTargets().at(0),
              HasSubstr("date=" + ToUtf8(ReplaceAll(last.substr(0, 10), L"/", L"-"))));
  EXPECT_GT(LastUpdate(), HoursAgo(1));
  EXPECT_LT(LastUpdate(), HoursAgo(-1));
}

TEST_F(ScheduleTest, AForcedUpdateIgnoresTheScheduleAndOneWithoutNewsStoresNoDate) {
  site.SetSetting(L"Database", L"UpdateIniteDate", L"2015/01/02 00:00:00");
  Publish({.parts = 1});
  dll.Init(site);
  const std::wstring last = HoursAgo(1);
  SetLastUpdate(last);
  // Without a date argument the start comes from the setting, not from the last update. The offer
  // holds only a part and v3d is 0 here, so nothing new arrives.
  EXPECT_EQ(API(VTDB_UpdateDBAllForDev)(0, nullptr, 1, 0, 1, nullptr, 0, 0), 1);
  EXPECT_EQ(API(VTDB_UpdateDBAllForDev)(0, L"2020-11-11", 0, 0, 0, L"000", 0, 0), 1);
  EXPECT_THAT(
      service.TakeTargets(),
      ElementsAre(HasSubstr("date=2015-01-02&from=1&v3d=0&vtb=1&"),
                  HasSubstr("date=2020-11-11&from=0&v3d=0&vtb=0&bac=0&product=100&language=000")));
  EXPECT_EQ(LastUpdate(), last);
}

TEST_F(ScheduleTest, AListThatCameWithAnErrorStatusFailsTheUpdate) {
  Publish({.parts = 1, .materials = 1});
  dll.Init(site);
  const std::wstring last = HoursAgo(74);
  // Each of these replies is the list itself, well formed, but under a status that says it is not.
  for (const char* request : {"dvpv_count", "v3d=1.*Page=0", "vtb=1.*Page=0", "SC&language=000",
                              "BC&language=001", "BS&language=000"}) {
    SCOPED_TRACE(request);
    SetLastUpdate(last);
    service.ForgetAnswers();
    service.TakeRequests();
    AnswerWithStatus(request, 500);
    EXPECT_EQ(API(VTDB_UpdateDBAll)(0), 1);
    EXPECT_THAT(service.TakeTargets(), Contains(testing::ContainsRegex(request)));
    EXPECT_EQ(LastUpdate(), last);
  }
  // With the status gone the same offer succeeds, which shows that the status alone made the
  // updates above fail.
  service.ForgetAnswers();
  EXPECT_EQ(API(VTDB_UpdateDBAll)(0), 1);
  EXPECT_GT(LastUpdate(), HoursAgo(1));
}

TEST_F(ScheduleTest, EitherSwitchForbidsEveryUpdate) {
  const User expects_no_dialog;
  Publish({.materials = 1});
  EXPECT_EQ(API(VTDB_UpdateDBAll)(1), 1);  // as does having no library object
  dll.Init(site);
  for (const DWORD value : {0, 1}) {
    site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"DisableInterNet", value);
    // Both switches get the same value but have opposite senses: 0 forbids through
    // PartvaultDownload and 1 through DisableInterNet, so exactly one of them forbids in each
    // pass.
    site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"PartvaultDownload", value);
    EXPECT_FALSE(Update(/*show_progress=*/1));
    EXPECT_EQ(API(VTDB_UpdateDBAllForDev)(1, nullptr, 1, 1, 1, nullptr, 0, 0), 1);
  }
  API(VTDB_CountUp)(0);
  EXPECT_EQ(API(VTDB_UpdatePopularity)(1) + API(VTDB_UploadPopularity)(), 2);
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
}

TEST_F(ScheduleTest, ARestoredCatalogueIsUpdatedFromTheBeginning) {
  Publish({.materials = 1});
  dll.Init(site);
  SetLastUpdate(L"2024/03/01 12:00:00");
  RemoveTree(site.catalog_path());
  EXPECT_EQ(API(VTDB_UpdateDBAll)(0), 1);
  // The registry still holds the date from 2024, yet the request goes back to a year in the 1900s,
  // because the restored catalogue lacks the older items.
  EXPECT_THAT(service.TakeTargets().at(0), HasSubstr("date=19"));
  EXPECT_EQ(Count("MainTable"), 1);
}

}  // namespace
}  // namespace vtdb::test
