#include "account_test.h"
#include "online/account/messages.h"
#include "online/account/online_account.h"
#include "online/account/proxy_dialog.h"
#include "platform/bitmap.h"
#include "platform/module.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class SessionTest : public AccountTest {
 protected:
  SessionTest() {
    product.settings.LoadSettings(HostFolder() + L"ps.ini");
    account.access().SetPVAccessConfig({.product_code = L"100"});
  }

  vxPVAccessAgent& agent() { return *account.access().GetPVAccess(); }
  bool Login() { return agent().Login({kEmail, kPassword}); }

  const GdiplusSession gdiplus;
  Product product;
  HostContext host;
  FakeSystem system;
  OnlineAccount account{product, host, system};
};

TEST_F(SessionTest, ASessionLastsTwentyHours) {
  EXPECT_FALSE(agent().IsLoginValid(1));
  const std::uint32_t before = LoginClock();
  ASSERT_TRUE(Login());
  EXPECT_TRUE(agent().IsLoginValid(before + 71'999));
  EXPECT_FALSE(agent().IsLoginValid(LoginClock() + 72'000));
}

TEST_F(SessionTest, ABadReplyFailsTheLoginAndEndsTheSession) {
  const std::string good = "<RDT><TICKET>t</TICKET><SECID>s</SECID></RDT>";
  std::string nested = "<RDT>";
  for (int i = 0; i < 200'000; ++i) nested += "<a>";
  using enum PVLoginError;
  const std::pair<CannedReply, PVLoginError> kCases[] = {
      {{""}, kRefused},
      {{"<html><body>Oops<br></body></html>", 500}, kRefused},
      {{"<X><TICKET>t</TICKET><SECID>s</SECID></X>"}, kRefused},
      {{"<RDT><TICKET>t</TICKET></RDT>"}, kRefused},
      {{"<RDT><TICKET/><SECID>s</SECID></RDT>"}, kRefused},
      {{nested}, kRefused},
      {{good, 200, "endless"}, kNone},
      {{good + std::string(100, ' '), 200, "cut"}, kNone}};
  for (const auto& [reply, error] : kCases) {
    SCOPED_TRACE(reply.body.substr(0, 60));
    service.Answer("login", {good, 500});  // the status does not count
    ASSERT_TRUE(Login());
    service.Answer("login", reply);
    EXPECT_FALSE(Login());
    EXPECT_EQ(agent().GetErrorCode(), error);
    EXPECT_FALSE(agent().IsLoginValid());
  }
}

TEST_F(SessionTest, WithoutAServiceHostNothingIsSentAndNoAddressIsBuilt) {
  product.settings.online.service_host.clear();
  EXPECT_FALSE(Login());
  EXPECT_EQ(service.ConnectionCount(), 0);
  EXPECT_FALSE(agent().GetDownloadURL(L"P1"));

  product.settings.online = {.service_host = L"parts.example"};
  EXPECT_EQ(agent().GetDownloadURL(L"P1").value().url,
            L"https://parts.example/cgi-bin/dvpv_download.pl?sec=&product=100&pid=P1");
}

TEST_F(SessionTest, WithoutAConnectionTheUserIsToldSoAndLoggedOut) {
  SaveLogin();
  system.online = false;
  const User user([](User& user) {
    EXPECT_THAT(ReadMessage(user), StartsWith(LibraryMessage(IDS_ERROR, IDS_NO_CONNECTION)));
  });
  EXPECT_FALSE(account.Login());
  EXPECT_FALSE(IsMarkedLoggedIn());
  EXPECT_EQ(service.ConnectionCount(), 0);
}

TEST_F(SessionTest, TheDialogsHandTheirLinksToTheShell) {
  product.settings.link_pv_address = L"https://members.example/join";
  product.settings.online = {.web_host = L"www.example"};
  const User user([](User& user) {
    const Window login = user.NextDialog();
    for (const int id : {IDC_LOGIN_REGISTER, IDC_LOGIN_FORGOTTEN, IDCANCEL}) login.Click(id);
    const Window settings = user.NextDialog();
    for (const int id : {IDC_PROXY_INTERNET_OPTIONS, IDCANCEL}) settings.Click(id);
  });
  account.Login();
  DVProxySetEx(product, system);
  EXPECT_THAT(system.opened, ElementsAre(L"https://members.example/join",
                                         L"https://www.example/partvault/key_id.html",
                                         L"control.exe inetcpl.cpl,,4"));
}

TEST_F(SessionTest, ALinkThatCannotBeOpenedIsExplained) {
  product.settings.name = L"Planner";
  const auto explanation = [&](const wchar_t* address, INT_PTR shell_result) {
    system.shell_result = shell_result;
    std::wstring said;
    {
      const User user([&](User& user) { said = ReadMessage(user); });
      EXPECT_FALSE(OpenLink(system, product.settings, address, nullptr));
    }
    return said;
  };
  const auto planner = [](int text_id) { return L"Planner: " + LibraryText(text_id); };
  EXPECT_EQ(explanation(L"", 33), planner(IDS_PAGE_NOT_SHOWN));
  EXPECT_THAT(system.opened, IsEmpty());
  EXPECT_EQ(explanation(L"page", 32), planner(IDS_PAGE_NOT_SHOWN));
  EXPECT_EQ(explanation(L"page", 0), planner(IDS_PAGE_OUT_OF_MEMORY));
  EXPECT_EQ(explanation(L"page", 31), planner(IDS_PAGE_NO_BROWSER));
}

}  // namespace
}  // namespace vtdb::test
