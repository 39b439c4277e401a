#include <gmock/gmock.h>

#include "browser_record.h"
#include "online/account/ie_connection_settings.h"
#include "online/account/proxy_list.h"
#include "online/account/service_addresses.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(BrowserSettings, TheProxyTextIsOneProxyOrOnePerProtocol) {
  const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
      {L"hp:8080;http=x", L"single hp:8080;http=x "},
      {L"http=hp:80", L"split hp:80 "},
      {L"socks=s:1;https=old;http=hp:80;https=sp:443", L"split hp:80 sp:443"}};
  for (const auto& [text, expected] : kCases) {
    const auto read = ParseConnectionSettings(Browser{Browser::kManual, text}.Record(), FromUtf8);
    EXPECT_EQ(
        (read.per_protocol ? L"split " : L"single ") + read.http_proxy + L" " + read.https_proxy,
        expected);
  }
}

TEST(BrowserSettings, ARecordThatIsCutOrLiesAboutALengthGivesNoSettings) {
  Bytes record = Browser{Browser::kManual, L"hp:80", L"*.lan", L"pac"}.Record();
  ASSERT_TRUE(ParseConnectionSettings(record, FromUtf8).manual_proxy);
  for (size_t size = 0; size < record.size(); ++size) {
    EXPECT_FALSE(ParseConnectionSettings({record.data(), size}, FromUtf8).manual_proxy) << size;
  }
  std::fill_n(record.begin() + 12, 4, 0xFF);
  EXPECT_FALSE(ParseConnectionSettings(record, FromUtf8).manual_proxy);
}

TEST(BrowserSettings, ABypassEntryIsSearchedForInTheHost) {
  const std::wstring host = L"parts.example.com";
  for (const wchar_t* entry : {L"*", L"*.example.com", L"example", L"^parts\\.", L"p.rts(?!x)"}) {
    EXPECT_TRUE(MatchBypassEntry(host, entry)) << ToUtf8(entry);
  }
  for (const wchar_t* entry :
       {L"", L"*parts", L"EXAMPLE", L" example", L"<local>", L"[", L"**", L"(.?){20000}"}) {
    EXPECT_FALSE(MatchBypassEntry(host, entry)) << ToUtf8(entry);
  }
  // This count would wrap round to 1. A long number that counts nothing is harmless.
  EXPECT_FALSE(MatchBypassEntry(host, L"p{4294967297}"));
  EXPECT_TRUE(MatchBypassEntry(L"4294967297.example.com", L"4294967297"));
  // Each of these would take for ever, or the whole stack.
  EXPECT_FALSE(MatchBypassEntry(std::wstring(100, L'a'), L"(a*)*(a|a)*b"));
  EXPECT_FALSE(MatchBypassEntry(host, std::wstring(100'000, L'(')));
  EXPECT_TRUE(MatchBypassEntry(host, std::wstring(127, L'(') + std::wstring(127, L')')));
  EXPECT_TRUE(MatchBypassEntry(host, L"(.?){150}"));
}

TEST(BrowserSettings, AProxyListSplitsIntoHostsAndPorts) {
  EXPECT_THAT(SplitProxyList(L"a:1;b;"), ElementsAre(L"a:1", L"b"));
  EXPECT_THAT(SplitProxyList(L";a;b"), ElementsAre(L";a;b"));
  EXPECT_THAT(ParseProxyEntry(L"a", 80), FieldsAre(L"a", 80));
  EXPECT_THAT(ParseProxyEntry(L"[::1]", 443), FieldsAre(L"[::1]", 443));
  EXPECT_THAT(ParseProxyEntry(L"http://a:8080", 443), FieldsAre(L"http://a", 8080));
}

TEST(BrowserSettings, TheServicesAddressesComeFromItsHostsUnlessTheyAreListed) {
  OnlineSettings online{.service_host = L"a", .web_host = L"b"};
  EXPECT_THAT(ServiceAddresses(online),
              ElementsAre(L"http://a", L"http://b", L"https://a", L"https://b"));
  online.service_addresses = L"http://c; https://d;";
  EXPECT_THAT(ServiceAddresses(online), ElementsAre(L"http://c", L"https://d"));
}

}  // namespace
}  // namespace vtdb::test
