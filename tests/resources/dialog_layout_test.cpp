// Every dialog of the library, opened as a host opens it, in both languages: none of its texts may
// be cut off. The system's folder browser and the message boxes are not the library's to lay out,
// and the compaction's window is never seen: it has no size and no control.

#include <windows.h>

#include <functional>
#include <vector>

#include "account_ids.h"
#include "export/browser.h"
#include "export/partner.h"
#include "export/partner_protocol.h"
#include "export_ids.h"
#include "online/account/account_test.h"
#include "online/account/browser_record.h"
#include "platform/handles.h"
#include "sync_ids.h"
#include "text_fit.h"

namespace vtdb::test {
namespace {

using testing::IsEmpty;

// A dialog by the name of its screenshot and its caption in each language.
struct Seen {
  // Check() adds _en or _ja to it, so "login" is saved as login_en or login_ja.
  const wchar_t* name;
  // Both captions are null in a Seen made from a name alone, as for the export's wait window. Such
  // a one must go to the Check() that is given its caption.
  const wchar_t* english;
  const wchar_t* japanese;
};

constexpr Seen kCloudMaterials{L"cloud_materials", L"Cloud Materials", L"クラウド素材を表示"};
constexpr Seen kLogin{L"login", L"Partvault Login", L"Partvaultへログイン"};
// Has the captions of kLogin but a name of its own, so that the two screenshots do not replace
// each other.
constexpr Seen kBetaLogin{L"login_beta", L"Partvault Login", L"Partvaultへログイン"};
constexpr Seen kAccountInfo{L"account_info", L"Account Information", L"アカウント情報"};
constexpr Seen kProxySettings{L"proxy_settings", L"Proxy Server Settings",
                              L"インターネットへの接続方法を選択してください"};
constexpr Seen kProxyUser{L"proxy_user", L"User Authentication", L"ユーザー認証"};
constexpr Seen kProxyPassword{L"proxy_password", L"Lumivane 設定", L"Lumivane 設定"};
constexpr Seen kFileFormat{L"export_format", L"Export the Tabulation Result",
                           L"面積・パーツ集計出力"};
// The two export dialogs share one caption, so a failure is told apart by the name that Check()
// prints.
constexpr Seen kCharacterCode{L"export_code", L"Export the Tabulation Result",
                              L"面積・パーツ集計出力"};
constexpr Seen kCustomSize{L"custom_size", L"Custom Size Settings", L"カスタムサイズ指定"};
constexpr Seen kUpdateProgress{L"update_progress", L"Processing...", L"実行中・・・"};

class DialogLayoutTest : public testing::TestWithParam<LANGID> {
 protected:
  bool japanese() const { return GetParam() == kJapanese; }

  // The caption shows that the dialog came in the language of the test.
  void Check(HWND dialog, const Seen& seen, const std::wstring& caption) const {
    const Window window(dialog);
    EXPECT_EQ(window.Title(), caption) << ToUtf8(seen.name);
    EXPECT_THAT(CutTexts(dialog), IsEmpty()) << ToUtf8(seen.name);
    window.Screenshot(seen.name + std::wstring(japanese() ? L"_ja" : L"_en"));
  }
  // Picks the expected caption by the language of the test. A window whose caption is no fixed
  // text, such as a folder's path, goes to the other overload.
  void Check(const Window& dialog, const Seen& seen) const {
    Check(dialog.handle(), seen, japanese() ? seen.japanese : seen.english);
  }

  // Stands first because members are built in this order and destroyed in reverse: the language is
  // set before the installation and the library exist, and is put back after both are gone.
  const ResourceLanguage language{GetParam()};
  Installation site;
  Dll dll;
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogLayoutTest, testing::Values(kEnglish, kJapanese),
                         [](const auto& info) {
                           // Becomes part of the test's name, where only letters, digits and
                           // underscores may stand.
                           return std::string(info.param == kJapanese ? "Japanese" : "English");
                         });

TEST_P(DialogLayoutTest, TheLoginAndTheAccountDialogs) {
  dll.Init(site);
  {
    // The script is in place before the exported call, because that call returns only when its
    // dialogs have been answered. The block ends this User before the next one is made.
    const User user([&](User& user) {
      const Window info = user.NextDialog();
      Check(info, kCloudMaterials);
      info.Click(IDC_ABOUT_LOGIN);
      const Window login = user.NextDialog();
      Check(login, kLogin);
      login.Click(IDCANCEL);
    });
    // The result names the button that was clicked in the first dialog, even though the login that
    // followed was cancelled.
    EXPECT_EQ(API(VTDB_ShowPVLoginInfoDialog)(), IDC_ABOUT_LOGIN);
  }
  const User user([&](User& user) {
    const Window account = user.NextDialog();
    Check(account, kAccountInfo);
    account.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_Logout)(0), 0);
}

// Shows the note that only a beta version has.
TEST_P(DialogLayoutTest, TheLoginOfABetaVersion) {
  // Set before Init(), like the settings of the other tests. The key ending in \Beta is the one
  // difference from the plain login, and with it the note becomes visible.
  site.SetSetting(L"AppInfo", L"RegKeyIn", (site.product_key() + L"\\Beta").c_str());
  dll.Init(site);
  const User user([&](User& user) {
    const Window login = user.NextDialog();
    EXPECT_TRUE(login.IsVisible(IDC_LOGIN_BETA_NOTE));
    Check(login, kBetaLogin);
    login.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_Login)(0), 0);
}

// The password prompt comes from a proxy that the browser's settings name, which wants credentials.
TEST_P(DialogLayoutTest, TheConnectionDialogs) {
  // Comes first, so that it is in place before anything is written under HKEY_CURRENT_USER and
  // outlasts all that is made after it.
  const PrivateUserHive hive{L"dialog_layout"};
  const TestService service{site};
  // Status 407 is how a proxy asks for credentials, and the header offers the Basic scheme. This
  // answer is what brings up the password prompt.
  service.Answer("proxytest",
                 {.status = 407, .headers = {"Proxy-Authenticate: Basic realm=\"x\""}});
  const Browser browser{Browser::kManual,
                        Format(L"%s:%d", TestService::kHost, service.Listen("plain"))};
  const Bytes record = browser.Record();
  // Windows keeps the connection settings of the user's browser here, so the record makes the
  // local service the proxy that detection finds.
  const RegKey key = CreateRegSubKey(
      HKEY_CURRENT_USER,
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections");
  RegSetValueExW(key.get(), L"DefaultConnectionSettings", 0, REG_BINARY, record.data(),
                 record.size());
  site.SetSetting(L"Online", L"ServiceAddresses", L"http://parts.example");
  site.SetRegistry(HKEY_CURRENT_USER, L"Proxy", L"UsedProxy", 1);
  dll.Init(site);

  const User user([&](User& user) {
    const Window settings = user.NextDialog();
    Check(settings, kProxySettings);
    // The settings dialog stays open beneath the ones it opens. Each of those must be closed
    // before the next button of the settings is clicked.
    settings.Click(IDC_PROXY_HTTP_SETUP);
    const Window credentials = user.NextDialog();
    Check(credentials, kProxyUser);
    Close(credentials, IDCANCEL);
    settings.Click(IDC_PROXY_DETECT);
    const Window prompt = user.NextDialog();
    Check(prompt, kProxyPassword);  // whose caption is the same in both
    EXPECT_EQ(prompt.Message(), japanese() ? L"設定されているプロキシサーバーは認証を要求しています"
                                           : L"Proxy Server Authentication");
    Close(prompt, IDCANCEL);
    // Cancelling the prompt is followed by a message, which has to be dealt with before the
    // settings dialog can be cancelled.
    ReadMessage(user);
    settings.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_DVProxySetEx)(), IDCANCEL);
}

TEST_P(DialogLayoutTest, TheExportDialogs) {
  site.SetSetting(L"AppInfo", L"Name", ProductName(site).c_str());
  site.SetSetting(L"AppInfo", L"VXCW_ROOMPLOT", kPartnerProperty);
  const std::wstring folder = BrowsableFolder(L"Layout");  // empty: no file to overwrite
  const Partner partner{site};
  // Serves only as the owner that the export is given; it is created without WS_VISIBLE and never
  // shown.
  const Owned<HWND, DestroyWindow> host_window{CreateWindowW(
      L"Static", L"Host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr)};
  dll.Init(site);

  const User user([&](User& user) {
    const Window format = user.NextDialog();
    Check(format, kFileFormat);
    // The order is fixed by the export: format, folder, character code, then the wait window. CSV
    // is chosen before OK, and the character code is asked for after that.
    format.Click(IDC_FORMAT_CSV);
    format.Click(IDOK);
    PickFolder(user.NextDialog(), folder);
    const Window code = user.NextDialog();
    Check(code, kCharacterCode);
    code.Click(IDOK);
    const Window wait = user.NextDialog();
    // The wait window's caption is the chosen folder in both languages, so this text is what shows
    // the language.
    EXPECT_EQ(wait.Text(IDC_EXPORT_PROGRESS_TEXT),
              japanese() ? L"集計用のデータを構築しています..."
                         : L"Creating the database for the tabulation...");
    Check(wait.handle(), {L"export_wait"}, folder);
    // Posted, not sent, so the script does not wait for the partner to handle it. The IDOK in it
    // is the result that VTDB_EstOut returns below.
    PostMessageW(partner.window(), kAnswerMessage, IDOK, FALSE);
  });
  EXPECT_EQ(API(VTDB_EstOut)(host_window.get(), TRUE), IDOK);
}

TEST_P(DialogLayoutTest, TheCustomSizeDialog) {
  // The language is also handed to the library here, besides being set for the thread by the
  // fixture.
  dll.Init(site, GetParam());
  const User user([&](User& user) {
    const Window dialog = user.NextDialog();
    Check(dialog, kCustomSize);
    dialog.Click(IDCANCEL);
  });
  int v[6] = {};
  EXPECT_EQ(API(VTDB_CustomSizeFilterDialog)(30, 70, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
}

// Calls `check` with the update's progress window after each change of its phase text.
class PhaseWatch {
 public:
  // The hook is already installed when this body runs, as hook_ is initialised before it. Only one
  // PhaseWatch may exist at a time, because check_ is shared by all.
  explicit PhaseWatch(std::function<void(HWND)> check) { check_ = std::move(check); }
  ~PhaseWatch() {
    // The hook goes before the function it calls; the other way round, a message in between would
    // call an empty function.
    UnhookWindowsHookEx(hook_);
    check_ = nullptr;
  }

 private:
  static LRESULT CALLBACK AfterMessage(int code, WPARAM wparam, LPARAM lparam) {
    const auto& sent = *reinterpret_cast<CWPRETSTRUCT*>(lparam);
    // This kind of hook runs after the window procedure has handled the message, so the new text
    // is already in the control and can be measured.
    if (sent.message == WM_SETTEXT && GetDlgCtrlID(sent.hwnd) == IDC_UPDATE_PHASE) {
      check_(GetParent(sent.hwnd));
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  // Static because Windows calls a plain function that gets no pointer to an object.
  static inline std::function<void(HWND)> check_;
  // Bound to the current thread, so the phases are seen only if the update sets its texts on the
  // thread that made the watch.
  const HHOOK hook_ =
      SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
};

TEST_P(DialogLayoutTest, TheUpdateProgressWindowAtEachPhase) {
  const TestService service{site};
  service.Call({"publish", "2", "1", "0", "1000"});
  site.CreateOfficePaletteTables();
  dll.Init(site);
  const Owned<HWND, DestroyWindow> owner{
      CreateWindowW(L"Static", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 60, 600, 400, nullptr,
                    nullptr, nullptr, nullptr)};
  API(VTDB_SetParent)(owner.get());

  std::vector<std::wstring> phases;
  {
    // Lives in a block of its own, so that the hook is gone before the collected phases are
    // examined.
    const PhaseWatch watch([&](HWND window) {
      if (!IsWindowVisible(window)) return;  // nothing of it can be seen, nor measured
      phases.push_back(Window(window).Text(IDC_UPDATE_PHASE));
      // The caption and the screenshot are taken once, at the first visible phase. Later phases
      // change just the text, so only its fit is checked.
      if (phases.size() == 1) return Check(Window(window), kUpdateProgress);
      EXPECT_THAT(CutTexts(window), IsEmpty()) << ToUtf8(phases.back());
    });
    EXPECT_EQ(API(VTDB_UpdateDBAll)(1), 1);
  }
  // The same English text is expected in both languages. It also proves that phases were seen at
  // all, since without any the checks above would never have run.
  EXPECT_THAT(phases, testing::Contains(L"Update of ProductParts Table is complete"));
}

}  // namespace
}  // namespace vtdb::test
