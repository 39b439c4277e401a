// A program of its own, because it sits the login's whole time limit out.

#include "account_test.h"

namespace vtdb::test {
namespace {

TEST_F(AccountTest, AServiceThatNeverAnswersFailsTheLogin) {
  site.SetSetting(L"Online", L"HttpsPort", Format(L"%d", service.Listen("mute")).c_str());
  SaveLogin();
  dll.Init(site);
  ExpectSilentLoginToFail();
}

}  // namespace
}  // namespace vtdb::test
