#include <shlobj.h>

#include "account_test.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/http.h"
#include "support/child_process.h"

namespace vtdb::test {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

void Submit(const Window& dialog, const std::wstring& password) {
  dialog.Type(IDC_LOGIN_EMAIL, kEmail);
  dialog.Type(IDC_LOGIN_PASSWORD, password);
  dialog.Click(IDOK);
}

class LoginTest : public AccountTest {
 protected:
  void LogInByDialog(bool remember) {
    const User user([&](User& user) {
      const Window dialog = user.NextDialog();
      if (dialog.IsChecked(IDC_LOGIN_REMEMBER) != remember) dialog.Click(IDC_LOGIN_REMEMBER);
      Submit(dialog, kPassword);
    });
    EXPECT_EQ(API(VTDB_Login)(0), 1);
  }

  int AnswerLogout(int button, const std::wstring& expected_email, int reserved = 0) {
    const User user([&](User& user) {
      const Window dialog = user.NextDialog();
      EXPECT_EQ(dialog.Text(IDC_ACCOUNT_EMAIL), expected_email);
      dialog.Click(button);
    });
    return API(VTDB_Logout)(reserved);
  }

  // The address of whoever is logged in.
  std::wstring Status() {
    int logged_in = -1;
    wchar_t email[64] = L"untouched";
    EXPECT_EQ(API(VTDB_GetLoginStatus)(0, &logged_in, email, std::size(email)), 1);
    EXPECT_EQ(logged_in, email[0] != 0);
    return email;
  }

  std::wstring Stored(const wchar_t* name) const {
    return ReadRegKeyString(HKEY_CURRENT_USER, site.product_key(), L"PVInfo", name).value();
  }
};

// The files below `folder` that hold one of the secrets, in UTF-8 or in UTF-16. Files that other
// programs hold open, or delete meanwhile, are passed over.
void FindHolders(const std::wstring& folder, const std::vector<std::string>& secrets,
                 std::vector<std::wstring>& holders) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    const std::wstring path = folder + L"\\" + entry.name;
    if (entry.is_folder) {
      if (!entry.is_link) FindHolders(path, secrets, holders);
      continue;
    }
    const std::optional<ReadableFile> file = ReadableFile::Open(path);
    const std::optional<Bytes> bytes = file ? file->Read(0, file->size()) : std::nullopt;
    if (!bytes) continue;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (const std::string& secret : secrets) {
      const std::wstring wide = FromUtf8(secret);
      const std::string_view utf16(reinterpret_cast<const char*>(wide.data()),
                                   wide.size() * sizeof(wchar_t));
      if (text.find(secret) != text.npos || text.find(utf16) != text.npos) {
        holders.push_back(path);
        break;
      }
    }
  }
}

CHILD_ROLE(LogInSilently) {
  Dll dll;
  dll.Init(Site());
  const User expects_no_dialog;
  return API(VTDB_Login)(0);
}

TEST_F(LoginTest, AUserLogsInByTheDialogAndANewProcessSilently) {
  dll.Init(site, kEnglish, "381");
  {
    const User user([](User& user) {
      const Window dialog = user.NextDialog();
      for (const wchar_t* wrong : {L"", L"wrong"}) {
        Submit(dialog, wrong);
        EXPECT_EQ(ReadMessage(user), LoginFailed());
      }
      Submit(dialog, kPassword);
    });
    EXPECT_EQ(API(VTDB_Login)(0), 1);
  }
  EXPECT_EQ(Status(), kEmail);

  const std::vector<ServedRequest> requests = service.TakeRequests();
  ASSERT_THAT(requests, SizeIs(2));
  EXPECT_TRUE(requests[1].secure);
  EXPECT_EQ(requests[1].body, "email=hana%2Bplans%40example.com&password=p%26ss%20%2541%3D%8C%AE");
  EXPECT_THAT(requests[1].headers, AllOf(HasSubstr("User-Agent: PVAccessAgent_40_381\n"),
                                         HasSubstr(": application/x-www-form-urlencoded\n")));

  EXPECT_EQ(Stored(L"User"), kEmail);
  EXPECT_EQ(UnscrambleCredential(ToUtf8(Stored(L"Password")), MAX_PATH), "p&ss %41=\x8C\xAE");
  EXPECT_NEAR(ParseLeadingInt(Unscrambled(Stored(L"LoginTime"))), time(nullptr), 600);
  EXPECT_THAT(site.LogLines(),
              Each(Not(AnyOf(HasSubstr("p&ss"), HasSubstr("ticket-"), HasSubstr("session-")))));

  EXPECT_EQ(ChildProcess(L"LogInSilently").Wait(), 1);
  EXPECT_THAT(service.TakeRequests(), SizeIs(1));
}

// The user's profile holds the caches of the system's internet library, and the log.
TEST_F(LoginTest, NoFileKeepsTheTicketOrTheSessionId) {
  dll.Init(site);
  LogInByDialog(/*remember=*/true);
  EXPECT_EQ(ChildProcess(L"LogInSilently").Wait(), 1);
  const std::vector<std::string> issued = service.Call({"issued"});
  ASSERT_THAT(issued, SizeIs(4));  // a ticket and a session id for each login

  std::vector<std::wstring> holders;
  for (const std::wstring& folder :
       {SpecialFolder(CSIDL_PROFILE).value(), site.root(), site.log_folder()}) {
    FindHolders(folder, issued, holders);
  }
  EXPECT_THAT(holders, IsEmpty());
}

TEST_F(LoginTest, ALoginRemovesTheReplyThatAnEarlierVersionLeftInTheCache) {
  // A login as the library sent it before, whose reply the system's internet library keeps.
  ASSERT_TRUE(
      HttpSession(L"earlier", L"")
          .Send({.host = TestService::kHost,
                 .port = service.https_port(),
                 .secure = true,
                 .path = L"/cgi-bin/dvpv_login.pl",
                 .form = "email=hana%2Bplans%40example.com&password=p%26ss%20%2541%3D%8C%AE"})
          .has_value());
  const std::vector<std::string> earlier = service.Call({"issued"});
  ASSERT_THAT(earlier, SizeIs(2));
  const std::wstring profile = SpecialFolder(CSIDL_PROFILE).value();
  std::vector<std::wstring> holders;
  FindHolders(profile, earlier, holders);
  ASSERT_THAT(holders, SizeIs(1));

  SaveLogin();
  dll.Init(site);
  EXPECT_EQ(API(VTDB_Login)(0), 1);
  holders.clear();
  FindHolders(profile, earlier, holders);
  EXPECT_THAT(holders, IsEmpty());
}

TEST_F(LoginTest, ALoginGoesThroughTheProxyWithItsCredentials) {
  const TestProxy proxy = service.StartProxy("alice", "wonder");
  TestProxy(proxy.host, proxy.port, "alice", "wrong").Configure(site);
  SaveLogin();
  dll.Init(site);
  ExpectSilentLoginToFail();
  EXPECT_THAT(service.TakeTargets(), IsEmpty());

  proxy.Configure(site);
  const size_t refused = service.ProxyRequests(proxy).size();
  LogInByDialog(false);
  EXPECT_THAT(service.ProxyRequests(proxy),
              AllOf(SizeIs(testing::Gt(refused)),
                    Each(Format("CONNECT 127.0.0.2:%d", service.https_port()))));
}

TEST_F(LoginTest, AfterALogoutTheDialogOffersWhatItWasToldToRemember) {
  dll.Init(site);
  for (const bool remember : {true, false}) {
    LogInByDialog(remember);
    EXPECT_EQ(AnswerLogout(IDCANCEL, kEmail), 0);
    EXPECT_EQ(AnswerLogout(IDOK, kEmail, /*reserved=*/1), 0);
    EXPECT_TRUE(IsMarkedLoggedIn());
    EXPECT_EQ(AnswerLogout(IDOK, kEmail), 1);
    EXPECT_EQ(Status(), L"");

    const User user([&](User& user) {
      const Window dialog = user.NextDialog();
      EXPECT_EQ(dialog.Text(IDC_LOGIN_EMAIL), kEmail);
      EXPECT_EQ(dialog.Text(IDC_LOGIN_PASSWORD), remember ? kPassword : L"");
      EXPECT_EQ(dialog.IsChecked(IDC_LOGIN_REMEMBER), remember);
      dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(API(VTDB_Login)(0), 0);
  }
  EXPECT_THAT(service.TakeTargets(), SizeIs(2));
}

TEST_F(LoginTest, TheStatusRenewsALostSessionWithoutAWord) {
  SaveLogin();
  const User expects_no_dialog;
  dll.Init(site);
  int logged_in = -1;
  EXPECT_EQ(API(VTDB_Login)(1), 0);
  EXPECT_EQ(API(VTDB_GetLoginStatus)(1, &logged_in, nullptr, 0), 0);
  EXPECT_EQ(logged_in, -1);

  wchar_t cut[6] = L"xxxxx";
  EXPECT_EQ(API(VTDB_GetLoginStatus)(0, nullptr, cut, 5), 1);
  EXPECT_STREQ(cut, L"hana");
  EXPECT_EQ(Status(), kEmail);
  EXPECT_EQ(API(VTDB_ShowPVLoginInfoDialog)(), 0);
  EXPECT_THAT(service.TakeTargets(), SizeIs(1));

  API(VTDB_Terminate)();
  dll.Init(site);
  service.Answer("login", {.status = 503});
  EXPECT_EQ(Status(), L"");
  EXPECT_TRUE(IsMarkedLoggedIn());
}

TEST_F(LoginTest, ThePasswordReachesNoServerThatIsNotTheService) {
  for (const char* kind : {"untrusted", "misnamed", "refusing"}) {
    site.SetSetting(L"Online", L"HttpsPort", Format(L"%d", service.Listen(kind)).c_str());
    SaveLogin();
    dll.Init(site);
    ExpectSilentLoginToFail();
    dll.Unload();
  }
  EXPECT_GE(service.ConnectionCount(), 2);
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
}

TEST_F(LoginTest, AUserIsToldWhenThePasswordIsTooLongToBeSaved) {
  const std::string password(162, 'x');
  service.Call({"add_account", ToUtf8(kEmail), password});
  dll.Init(site);
  const User user([&](User& user) {
    Submit(user.NextDialog(), FromUtf8(password));
    EXPECT_THAT(ReadMessage(user), HasSubstr(LibraryText(IDS_PASSWORD_NOT_SAVED)));
  });
  EXPECT_EQ(API(VTDB_Login)(0), 1);
  EXPECT_EQ(Status(), kEmail);
  EXPECT_EQ(Stored(L"Password"), L"");
}

TEST_F(LoginTest, GarbageInTheStoredPasswordFailsWithoutTraffic) {
  dll.Init(site);
  for (const std::wstring& garbage :
       {std::wstring(L"ごみ\x01"), std::wstring(200, L'A'), std::wstring(5000, L'A')}) {
    SaveLogin(garbage);
    ExpectSilentLoginToFail();
  }
  EXPECT_EQ(service.ConnectionCount(), 0);
}

TEST_F(LoginTest, TheCloudMaterialsDialogLeadsToTheLogin) {
  dll.Init(site);
  for (const int button : {IDOK, IDCANCEL, IDC_ABOUT_LOGIN}) {
    const User user([&](User& user) {
      const Window info = user.NextDialog();
      if (button == IDCANCEL) return void(PostMessageW(info.handle(), WM_CLOSE, 0, 0));
      info.Click(button);
      if (button != IDC_ABOUT_LOGIN) return;
      const Window login = user.NextDialog();
      EXPECT_FALSE(IsWindowVisible(info.handle()));
      Submit(login, kPassword);
    });
    EXPECT_EQ(API(VTDB_ShowPVLoginInfoDialog)(), button);
  }
  EXPECT_EQ(Status(), kEmail);
}

TEST_F(LoginTest, WithoutALibraryObjectOnlyTheLogoutWorks) {
  SaveLogin();
  EXPECT_EQ(API(VTDB_Login)(0), 0);
  EXPECT_EQ(API(VTDB_GetLoginStatus)(0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(API(VTDB_ShowPVLoginInfoDialog)(), 0);
  EXPECT_EQ(AnswerLogout(IDOK, L"user@example.com"), 1);
  EXPECT_FALSE(IsMarkedLoggedIn());
}

TEST_F(LoginTest, AHostMayTerminateTheLibraryWhileTheDialogIsOpen) {
  dll.Init(site);
  static decltype(&VTDB_Terminate) terminate;
  terminate = API(VTDB_Terminate);
  const User user([](User& user) {
    const Window dialog = user.NextDialog();
    static std::atomic<bool> terminated;
    terminated = false;
    SetTimer(dialog.handle(), 1, 0, [](HWND window, UINT, UINT_PTR id, DWORD) WINAPI {
      KillTimer(window, id);
      terminate();
      terminated = true;
    });
    ASSERT_TRUE(WaitUntil([] { return terminated.load(); }));
    Submit(dialog, kPassword);
    EXPECT_EQ(ReadMessage(user), LoginFailed());
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_Login)(0), 0);
  EXPECT_EQ(service.ConnectionCount(), 0);
}

TEST_F(LoginTest, ABetaVersionTakesNoLogin) {
  site.SetSetting(L"AppInfo", L"RegKeyIn", (site.product_key() + L"\\Beta").c_str());
  dll.Init(site);
  const ResourceLanguage japanese(kJapanese);
  const User user([](User& user) {
    const Window dialog = user.NextDialog();
    dialog.Screenshot(L"login_beta_ja");
    for (const int id : {IDC_LOGIN_EMAIL, IDC_LOGIN_PASSWORD, IDC_LOGIN_REMEMBER, IDOK}) {
      EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    }
    for (const int id : {IDC_LOGIN_REGISTER, IDC_LOGIN_FORGOTTEN, IDC_LOGIN_NEW_USER}) {
      EXPECT_FALSE(dialog.IsVisible(id)) << id;
    }
    EXPECT_TRUE(dialog.IsVisible(IDC_LOGIN_BETA_NOTE));
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_Login)(0), 0);
}

TEST_F(LoginTest, TheDialogsComeInBothLanguages) {
  const struct {
    LANGID language;
    std::wstring suffix;
    const wchar_t* titles[3];
  } kCases[] = {
      {kEnglish, L"_en", {L"Cloud Materials", L"Partvault Login", L"Account Information"}},
      {kJapanese, L"_ja", {L"クラウド素材を表示", L"Partvaultへログイン", L"アカウント情報"}}};
  dll.Init(site);
  for (const auto& c : kCases) {
    const ResourceLanguage language(c.language);
    const User user([&](User& user) {
      const wchar_t* const names[] = {L"cloud_materials", L"login", L"account_info"};
      for (int i = 0; i < 3; ++i) {
        const Window dialog = user.NextDialog();
        EXPECT_EQ(dialog.Title(), c.titles[i]);
        dialog.Screenshot(names[i] + c.suffix);
        dialog.Click(i == 0 ? IDC_ABOUT_LOGIN : IDCANCEL);
      }
    });
    API(VTDB_ShowPVLoginInfoDialog)();
    API(VTDB_Logout)(0);
  }
}

}  // namespace
}  // namespace vtdb::test
