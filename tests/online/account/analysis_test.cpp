#include "account_test.h"
#include "browser_record.h"
#include "online/account/ie_proxy_analyzer.h"

namespace vtdb::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

auto IsRefusal(const wchar_t* reason) {
  return AllOf(StartsWith(L"IEの情報取得: IEの情報を反映できませんでした\n\n"), HasSubstr(reason));
}

std::wstring Proposal(const wchar_t* finding) {
  return Format(L"IEの情報取得: 設定を取得しました\n\n%s\n\n設定を反映しますか。", finding);
}

class AnalysisTest : public testing::Test {
 protected:
  // What the dialog shows at first, and still shows when nothing was taken over.
  static constexpr wchar_t kUnchanged[] = L"own, same, old:1, :";

  struct Outcome {
    std::wstring message;
    std::wstring dialog;
  };

  AnalysisTest() {
    site.SetSetting(L"Online", L"ServiceAddresses",
                    L"http://parts.example;http://www.example;https://login.example");
    dll.Init(site);
  }

  static void Install(const Bytes& record) {
    const RegKey key = CreateRegSubKey(
        HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections");
    RegSetValueExW(key.get(), L"DefaultConnectionSettings", 0, REG_BINARY, record.data(),
                   record.size());
  }

  // Presses the dialog's button, lets `prompts` deal with the proxies' questions, closes the final
  // message with `answer` and confirms the dialog.
  Outcome Analyze(const Bytes& record, int answer, const std::function<void(User&)>& prompts = {}) {
    Install(record);
    TestProxy{L"old", 1}.Configure(site);
    Outcome outcome;
    {
      const User user([&](User& user) {
        const Window dialog = user.NextDialog();
        dialog.Click(IDC_PROXY_DETECT);
        if (prompts) prompts(user);
        outcome.message = ReadMessage(user, answer);
        outcome.dialog = Format(
            L"%s, %s, %s:%s, %s:%s", dialog.IsChecked(IDC_PROXY_USE_OWN) ? L"own" : L"browser",
            dialog.IsChecked(IDC_PROXY_SAME) ? L"same" : L"split", dialog.Text(IDC_PROXY_HTTP_HOST),
            dialog.Text(IDC_PROXY_HTTP_PORT), dialog.Text(IDC_PROXY_HTTPS_HOST),
            dialog.Text(IDC_PROXY_HTTPS_PORT));
        dialog.Click(IDOK);
      });
      EXPECT_EQ(API(VTDB_DVProxySetEx)(), IDOK);
    }
    return outcome;
  }

  // Publishes a proxy script, and returns its address without a scheme.
  std::wstring Script(const std::wstring& statements) {
    const std::wstring path = Format(L"/proxy%d.pac", ++scripts);
    service.Answer(ToUtf8(path),
                   {.body = ToUtf8(L"function FindProxyForURL(url, host) { " + statements + L" }"),
                    .headers = {"Content-Type: application/x-ns-proxy-autoconfig"}});
    return Format(L"%s:%d%s", TestService::kHost, service.http_port(), path);
  }

  Browser Scripted(const std::wstring& statements) {
    return {.flags = Browser::kScript, .script = Script(statements)};
  }

  std::wstring DeadProxy() const {
    return Format(L"%s:%d", TestService::kHost, service.Listen("refusing"));
  }

  std::wstring SavedCredentials(int secure) {
    wchar_t user[512] = L"", password[512] = L"";
    API(VTDB_DVProxyData)(secure, nullptr, user, password);
    return Format(L"%s/%s", user, password);
  }

  const PrivateUserHive hive{L"analysis"};
  Installation site;
  const TestService service{site};
  Dll dll;
  int scripts = 0;
};

void AnswerPrompt(User& user, const wchar_t* scheme, const wchar_t* name, const wchar_t* password,
                  const wchar_t* screenshot = nullptr) {
  const Window prompt = user.NextDialog();
  EXPECT_EQ(prompt.Title(), L"Lumivane 設定");
  EXPECT_THAT(prompt.Text(IDC_CREDENTIAL_EXPLANATION), StartsWith(Format(L"「%s」の", scheme)));
  prompt.Type(IDC_CREDENTIAL_USER, name);
  prompt.Type(IDC_CREDENTIAL_PASSWORD, password);
  if (screenshot) prompt.Screenshot(screenshot);
  prompt.Click(IDOK);
}

TEST_F(AnalysisTest, SettingsThatCannotServeAreRefused) {
  const std::wstring dead = DeadProxy();
  const std::pair<Browser, const wchar_t*> kCases[] = {
      {{Browser::kManual | Browser::kScript, L"hp:80", L"", L"pac"}, L"(優先順位が不明です。)"},
      {{Browser::kManual, L"hp:80", L"[;www.example"}, L"現在の「適応例外に指定」"},
      {{Browser::kManual, dead}, L"\n設定されているプロキシサーバーを利用できませんでした。\n"},
      {{Browser::kManual, L"https=" + dead}, L"\n設定されているプロキシサーバーを利用できません"},
      {{.flags = Browser::kScript, .script = dead + L"/missing.pac"}, L"を解析できませんでした。"},
      {Scripted(L"} this is no script {"), L"を解析できませんでした。"},
      {Scripted(L"return host == 'www.example' ? 'DIRECT' : 'PROXY hp:80';"), L"問題が生じます。"},
      {Scripted(L"return 'PROXY " + dead + L"';"), L"自動構成スクリプトの指定プロキシサーバーを"}};
  for (const auto& [browser, reason] : kCases) {
    const Outcome outcome = Analyze(browser.Record(), IDOK);
    EXPECT_THAT(outcome.message, IsRefusal(reason));
    EXPECT_EQ(outcome.dialog, kUnchanged);
  }
}

TEST_F(AnalysisTest, ADirectConnectionIsProposedWhenNoProxyApplies) {
  Bytes cut = Browser{Browser::kManual, L"hp:80"}.Record();
  cut.pop_back();
  const std::pair<Bytes, const wchar_t*> kCases[] = {
      {cut, L"  ○Proxyサーバーは設定されていません。"},
      {Browser{0, L"hp:80", L"", L"pac"}.Record(), L"  ○Proxyサーバーは設定されていません。"},
      {Browser{Browser::kManual, L"hp:80", L"parts;*ww.example"}.Record(),
       L"  ○プロキシサーバー適応例外に指定されています。"},
      {Scripted(L"return 'DIRECT';").Record(),
       L"  ○自動構成スクリプトでダイレクト接続が設定されています。"}};
  for (const auto& [record, finding] : kCases) {
    const Outcome outcome = Analyze(record, IDYES);
    EXPECT_EQ(outcome.message, Proposal(finding));
    EXPECT_EQ(outcome.dialog, L"browser, same, old:1, :");
  }
  EXPECT_EQ(Analyze(cut, IDNO).dialog, kUnchanged);
}

TEST_F(AnalysisTest, TheFirstProxyThatReachesTheServiceIsProposed) {
  service.Answer("proxytest", {.body = "only the status counts", .manner = "cut"});
  const TestProxy proxy = service.StartProxy();
  const Browser kCases[] = {{Browser::kManual, DeadProxy() + L";" + proxy.address(), L"*.lan;"},
                            Scripted(L"return 'PROXY " + proxy.address() + L"';")};
  for (const Browser& browser : kCases) {
    const Outcome outcome = Analyze(browser.Record(), IDYES);
    EXPECT_EQ(outcome.message, Proposal(L"  ○プロキシサーバーを利用する。"));
    EXPECT_EQ(outcome.dialog, L"own, same, " + proxy.address() + L", :");
  }
  EXPECT_THAT(service.ProxyRequests(proxy),
              Contains(Format("GET http://127.0.0.2:%d/proxytest/index.html", service.http_port()))
                  .Times(2));
}

TEST_F(AnalysisTest, AScriptMaySendOnlyHttpsThroughAProxy) {
  const TestProxy proxy = service.StartProxy();
  const Browser browser =
      Scripted(L"return url.indexOf('https:') ? 'DIRECT' : 'PROXY " + proxy.address() + L"';");
  const Outcome outcome = Analyze(browser.Record(), IDYES);
  EXPECT_EQ(outcome.message, Proposal(L"  ○[HTTP]ダイレクト接続を利用する。\n\n"
                                      L"  ○[HTTPS]プロキシサーバーを利用する。"));
  EXPECT_EQ(outcome.dialog, L"own, split, :, " + proxy.address());
  EXPECT_THAT(service.ProxyRequests(proxy),
              Contains(Format("CONNECT 127.0.0.2:%d", service.https_port())));
}

TEST_F(AnalysisTest, EachProxyIsGivenTheCredentialsThatTheUserEnters) {
  const TestProxy http = service.StartProxy("alice", "wonder");
  const TestProxy https = service.StartProxy("bob", "builder");
  const Browser browser{Browser::kManual,
                        Format(L"http=%s;https=%s", http.address(), https.address())};
  const Outcome outcome = Analyze(browser.Record(), IDYES, [](User& user) {
    AnswerPrompt(user, L"http://", L"alice", L"wonder", L"proxy_password_en");
    AnswerPrompt(user, L"https://", L"bob", L"builder");
  });
  EXPECT_EQ(outcome.message, Proposal(L"  ○[HTTP]パスワード付きプロキシサーバーを利用する。\n"
                                      L"  ○[HTTPS]パスワード付きプロキシサーバーを利用する。"));
  EXPECT_EQ(outcome.dialog, Format(L"own, split, %s, %s", http.address(), https.address()));
  EXPECT_EQ(SavedCredentials(0), L"alice/wonder");
  EXPECT_EQ(SavedCredentials(1), L"bob/builder");
}

TEST_F(AnalysisTest, WrongCredentialsAreAskedForAgainUntilTheUserGivesUp) {
  // tinyproxy answers wrong credentials with 401, so the service plays this proxy.
  service.Answer("proxytest",
                 {.status = 407, .headers = {"Proxy-Authenticate: Basic realm=\"x\""}});
  const Browser browser{Browser::kManual,
                        Format(L"%s:%d", TestService::kHost, service.Listen("plain"))};
  const ResourceLanguage japanese(kJapanese);
  const Outcome outcome = Analyze(browser.Record(), IDOK, [](User& user) {
    AnswerPrompt(user, L"http://", L"alice", L"wrong", L"proxy_password_ja");
    EXPECT_EQ(ReadMessage(user), L"Lumivane 設定: ユーザー名かパスワードが違います。");
    user.NextDialog().Click(IDCANCEL);
  });
  EXPECT_THAT(outcome.message, IsRefusal(L"プロキシサーバーを利用できませんでした。"));
  EXPECT_THAT(service.TakeRequests(),
              Contains(testing::Field(&ServedRequest::headers,
                                      HasSubstr("Proxy-Authorization: Basic YWxpY2U6d3Jvbmc="))));
}

TEST_F(AnalysisTest, DiscoveredScriptsMustAgreeWithEachOtherAndWithTheNamedOne) {
  const std::wstring named = Script(L"return 'DIRECT';");
  const auto analyze = [&](const std::wstring& dhcp, const std::wstring& dns, int answer) {
    Install(Browser{.flags = Browser::kDetect | Browser::kScript, .script = named}.Record());
    FakeSystem system;
    system.dhcp_script = dhcp;
    system.dns_script = dns;
    const OnlineSettings online;
    std::wstring said;
    {
      const User user([&](User& user) { said = ReadMessage(user, answer); });
      vxIEProxyAnalyzer(online, system, nullptr).AnalyzeIESettings({L"http://parts.example"});
    }
    return said;
  };
  EXPECT_THAT(analyze(L"http://a", L"http://b", IDOK), IsRefusal(L"(DNSとDHCPのオプションで"));
  EXPECT_THAT(analyze(L"http://a", L"", IDOK), IsRefusal(L"(どちらも設定があり、"));
  EXPECT_THAT(analyze(L"", L"http://" + named, IDYES), HasSubstr(L"ダイレクト接続"));
}

}  // namespace
}  // namespace vtdb::test
