#include <map>

#include "account_test.h"

namespace vtdb::test {
namespace {

using Values = std::map<std::wstring, std::wstring>;

// A number shows as "#1", and a credential with a star for each time that it was scrambled.
Values ValuesOf(const std::wstring& path) {
  const RegKey key = OpenRegKeyForRead(HKEY_CURRENT_USER, path);
  Values values;
  wchar_t name[64];
  for (DWORD i = 0, length = std::size(name), type = 0;
       RegEnumValueW(key.get(), i, name, &length, nullptr, &type, nullptr, nullptr) == 0;
       ++i, length = std::size(name)) {
    std::wstring stars;
    std::wstring text = type == REG_DWORD ? Format(L"#%d", *ReadRegDword(key, name))
                                          : ReadRegString(key, name).value();
    for (; UnscrambleCredential(ToUtf8(text), MAX_PATH); stars += L'*') text = Unscrambled(text);
    values[name] = stars + text;
  }
  return values;
}

std::wstring UpdateKey(const wchar_t* subkey) {
  BOOL wow64 = FALSE;
  IsWow64Process(GetCurrentProcess(), &wow64);
  return Format(L"Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\%sVANTORA%s",
                wow64 ? L"Wow6432Node\\" : L"", subkey);
}

class SettingsTest : public testing::Test {
 protected:
  // The second companion has no key of its own, so the base key serves it.
  static constexpr const wchar_t* kUpdateSubkeys[] = {L"\\Own\\Update", L"\\Office", L""};

  SettingsTest() {
    site.SetSetting(L"OnlineUpdate", L"regpath", L"Own\\Update");
    site.SetSetting(L"OnlineUpdate", L"regpathop", L"Office");
  }

  void Set(const wchar_t* name, const auto& value) {
    site.SetRegistry(HKEY_CURRENT_USER, L"Proxy", name, value);
  }

  // "result|address|user|password", from buffers that held "-".
  std::wstring ProxyData(int secure) {
    wchar_t address[512] = L"-", user[512] = L"-", password[512] = L"-";
    const int result = API(VTDB_DVProxyData)(secure, address, user, password);
    return Format(L"%d|%s|%s|%s", result, address, user, password);
  }

  int WorkDialog(const std::function<void(User&, const Window&)>& script) {
    dll.Init(site);
    const User user([&](User& user) { script(user, user.NextDialog()); });
    return API(VTDB_DVProxySetEx)();
  }

  const PrivateUserHive hive{L"settings"};
  Installation site;
  Dll dll;
};

void EnterCredentials(User& user, const wchar_t* name, const wchar_t* password, int button = IDOK) {
  const Window dialog = user.NextDialog();
  EXPECT_FALSE(dialog.IsVisible(IDC_CREDENTIAL_REMEMBER));
  dialog.Type(IDC_CREDENTIAL_USER, name);
  dialog.Type(IDC_CREDENTIAL_PASSWORD, password);
  Close(dialog, button);
}

// Which of "Internet setting", the HTTP line, "same proxy" and the HTTPS line can be used.
std::string Enabled(const Window& dialog) {
  std::string state;
  for (const int id :
       {IDC_PROXY_INTERNET_OPTIONS, IDC_PROXY_HTTP_HOST, IDC_PROXY_SAME, IDC_PROXY_HTTPS_HOST}) {
    state += dialog.IsEnabled(id) ? 'y' : 'n';
  }
  return state;
}

TEST_F(SettingsTest, TheProxyInForceIsReadAfreshWithoutALibraryObject) {
  EXPECT_EQ(ProxyData(1), L"0|-|-|-");
  Set(L"UsedProxy", 1);
  Set(L"PxKey", Scrambled("alice"));
  Set(L"PxPwd", Scrambled("wonder"));
  Set(L"SecProxyServer", L"sp");
  Set(L"SecPort", 3128);
  Set(L"SecPxKey", Scrambled("bob"));
  Set(L"SecPxPwd", L"garbage that nobody has ever scrambled, at any time");
  EXPECT_EQ(ProxyData(1), L"0|-|-|-");

  Set(L"SecProxyMode", 0);
  EXPECT_EQ(ProxyData(1), L"1|sp:3128|bob|");
  EXPECT_EQ(ProxyData(0), L"1|||");
  Set(L"ProxyServer", L"hp");
  EXPECT_EQ(ProxyData(0), L"1|hp|alice|wonder");
  Set(L"SecProxyMode", 1);
  Set(L"Port", 8080);
  EXPECT_EQ(ProxyData(1), L"1|hp:8080|alice|wonder");

  Set(L"UsedProxy", 2);
  EXPECT_EQ(ProxyData(1), L"0|-|-|-");
  Set(L"UsedProxy", 1);
  Set(L"ProxyServer", std::wstring(260, L'h'));
  EXPECT_EQ(ProxyData(0), L"0|-|-|-");
}

TEST_F(SettingsTest, TheDialogWritesEveryKeyOfTheSuite) {
  const auto fill_in = [](User& user, const Window& dialog) {
    EXPECT_TRUE(dialog.IsChecked(IDC_PROXY_USE_BROWSER));
    EXPECT_EQ(Enabled(dialog), "ynnn");
    dialog.Click(IDC_PROXY_USE_OWN);
    EXPECT_EQ(Enabled(dialog), "nyyn");
    dialog.Click(IDC_PROXY_SAME);
    EXPECT_EQ(Enabled(dialog), "nyyy");
    dialog.Type(IDC_PROXY_HTTP_HOST, L"hp");
    dialog.Type(IDC_PROXY_HTTP_PORT, L"80a");
    dialog.Type(IDC_PROXY_HTTPS_HOST, L"sp");
    dialog.Type(IDC_PROXY_HTTPS_PORT, L"3128");
    dialog.Click(IDC_PROXY_HTTP_SETUP);
    EnterCredentials(user, L"alice", L"wonder");
    dialog.Click(IDC_PROXY_HTTPS_SETUP);
    EnterCredentials(user, L"bob", L"builder");
    dialog.Click(IDC_PROXY_HTTPS_SETUP);
    EnterCredentials(user, L"eve", L"dropped", IDCANCEL);
    dialog.Click(IDOK);
  };
  ASSERT_EQ(WorkDialog(fill_in), IDOK);

  EXPECT_EQ(ValuesOf(site.product_key() + L"\\Proxy"), (Values{{L"UsedProxy", L"#1"},
                                                               {L"SecProxyMode", L"#0"},
                                                               {L"ProxyServer", L"hp"},
                                                               {L"Port", L"#80"},
                                                               {L"PxKey", L"*alice"},
                                                               {L"PxPwd", L"*wonder"},
                                                               {L"SecProxyServer", L"sp"},
                                                               {L"SecPort", L"#3128"},
                                                               {L"SecPxKey", L"*bob"},
                                                               {L"SecPxPwd", L"*builder"}}));
  EXPECT_EQ(ValuesOf(GetRenderInfoKey()), (Values{{L"UsedProxy", L"#1"},
                                                  {L"ProxyType", L"#0"},
                                                  {L"ProxyServer", L"hp"},
                                                  {L"Port", L""},
                                                  {L"SecProxyServer", L"sp"},
                                                  {L"SecPort", L""},
                                                  {L"PxKey", L""},
                                                  {L"PxPwd", L""},
                                                  {L"PxOrgKey", L"*alice"},
                                                  {L"PxOrgPwd", L"*wonder"},
                                                  {L"PxOrgSecKey", L"*bob"},
                                                  {L"PxOrgSecPwd", L"*builder"}}));
  for (const std::wstring& parent : {site.product_key(), GetRenderClientKey()}) {
    EXPECT_EQ(ValuesOf(parent + L"\\RssProxy"), (Values{{L"ConnectType", L"#2"},
                                                        {L"ProxyAddr", L"hp"},
                                                        {L"ProxyPort", L"#80"},
                                                        {L"PxKey", L"*alice"},
                                                        {L"PxPwd", L"*wonder"}}));
  }
  for (const wchar_t* subkey : kUpdateSubkeys) {
    EXPECT_EQ(ValuesOf(UpdateKey(subkey)), (Values{{L"ConnectType", L"#2"},
                                                   {L"ProxyAddr", L"hp"},
                                                   {L"ProxyPort", L"#80"},
                                                   {L"ProxyID", L"**alice"},
                                                   {L"ProxyPW", L"**wonder"}}));
  }
}

TEST_F(SettingsTest, TheDialogKeepsWhatIsSwitchedOffAndCancelWritesNothing) {
  Set(L"UsedProxy", 1);
  Set(L"ProxyServer", L"hp");
  Set(L"PxKey", Scrambled("alice"));
  Set(L"SecPort", 3128);
  for (const int button : {IDCANCEL, IDOK}) {
    const auto switch_off = [&](User& user, const Window& dialog) {
      EXPECT_EQ(Enabled(dialog), "nyyn");
      EXPECT_EQ(dialog.Text(IDC_PROXY_HTTP_PORT), L"");
      EXPECT_EQ(dialog.Text(IDC_PROXY_HTTPS_PORT), L"3128");
      dialog.Click(IDC_PROXY_HTTP_SETUP);
      const Window credentials = user.NextDialog();
      EXPECT_EQ(credentials.Text(IDC_CREDENTIAL_USER), L"alice");
      Close(credentials, IDCANCEL);
      dialog.Click(IDC_PROXY_USE_BROWSER);
      EXPECT_EQ(Enabled(dialog), "ynnn");
      dialog.Click(button);
    };
    EXPECT_EQ(WorkDialog(switch_off), button);
    EXPECT_EQ(ValuesOf(GetRenderInfoKey()).empty(), button == IDCANCEL);
    EXPECT_EQ(ProxyData(0), button == IDCANCEL ? L"1|hp|alice|" : L"0|-|-|-");
  }
  EXPECT_EQ(ValuesOf(UpdateKey(L"\\Office"))[L"ConnectType"], L"#0");
  Set(L"UsedProxy", 1);
  EXPECT_EQ(ProxyData(0), L"1|hp|alice|");
  EXPECT_EQ(ValuesOf(site.product_key() + L"\\Proxy")[L"SecPort"], L"#3128");
}

TEST_F(SettingsTest, ACredentialThatCouldNotBeStoredIsRefused) {
  const std::wstring longest(95, L'x');
  WorkDialog([&](User& user, const Window& dialog) {
    dialog.Click(IDC_PROXY_USE_OWN);
    dialog.Click(IDC_PROXY_HTTP_SETUP);
    const Window credentials = user.NextDialog();
    const std::pair<std::wstring, std::wstring> kRefused[] = {
        {longest + L"x", L"wonder"}, {L"alice", std::wstring(48, L'鍵')}, {L"alice", L"wönder"}};
    for (const auto& [name, password] : kRefused) {
      credentials.Type(IDC_CREDENTIAL_USER, name);
      credentials.Type(IDC_CREDENTIAL_PASSWORD, password);
      credentials.Click(IDOK);
      EXPECT_THAT(ReadMessage(user), testing::HasSubstr(LibraryText(IDS_CREDENTIAL_REFUSED)));
    }
    credentials.Type(IDC_CREDENTIAL_PASSWORD, longest);
    Close(credentials, IDOK);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(ValuesOf(UpdateKey(L"\\Office"))[L"ProxyPW"], L"**" + longest);
}

TEST_F(SettingsTest, AProductWithoutAKeyGetsAMessageAndABlankDialog) {
  site.SetSetting(L"AppInfo", L"RegKeyIn", nullptr);
  dll.Init(site);
  const User user([](User& user) {
    EXPECT_EQ(ReadMessage(user), L"vtdb_lib: レジストリ作成に失敗しました。(DVProxy)");
    const Window dialog = user.NextDialog();
    EXPECT_EQ(Enabled(dialog), "yyyy");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(API(VTDB_DVProxySetEx)(), IDOK);
  EXPECT_FALSE(OpenRegKeyForRead(HKEY_CURRENT_USER, L"Proxy"));
  EXPECT_FALSE(OpenRegKeyForRead(HKEY_CURRENT_USER, L"RssProxy"));
}

TEST_F(SettingsTest, TheDialogsComeInBothLanguages) {
  Set(L"UsedProxy", 1);
  for (const bool japanese : {false, true}) {
    const ResourceLanguage language(japanese ? kJapanese : kEnglish);
    WorkDialog([&](User& user, const Window& dialog) {
      EXPECT_EQ(dialog.Text(IDOK), japanese ? L"閉じる（&E）" : L"&OK");
      dialog.Screenshot(japanese ? L"proxy_settings_ja" : L"proxy_settings_en");
      dialog.Click(IDC_PROXY_HTTP_SETUP);
      const Window credentials = user.NextDialog();
      EXPECT_EQ(credentials.Title(), japanese ? L"ユーザー認証" : L"User Authentication");
      credentials.Screenshot(japanese ? L"proxy_user_ja" : L"proxy_user_en");
      Close(credentials, IDCANCEL);
      dialog.Click(IDCANCEL);
    });
  }
}

TEST_F(SettingsTest, TheUpdateCheckIsReadForOneProductAndWrittenForThree) {
  const auto state = [&] {
    std::pair<int, int> read{-1, -1};
    EXPECT_EQ(API(VTDB_GetDVOnlineUpdateState)(&read.first, &read.second), 1);
    return read;
  };
  EXPECT_EQ(state(), std::pair(-1, -1));
  WriteRegDword(CreateRegSubKey(HKEY_CURRENT_USER, UpdateKey(kUpdateSubkeys[0])), L"CheckMode", 0);
  EXPECT_EQ(state(), std::pair(0, 2));

  EXPECT_EQ(API(VTDB_SetDVOnlineUpdateState)(3, 7), 1);
  EXPECT_EQ(state(), std::pair(3, 7));
  EXPECT_EQ(API(VTDB_GetDVOnlineUpdateState)(nullptr, nullptr), 1);
  for (const wchar_t* subkey : kUpdateSubkeys) {
    EXPECT_EQ(ValuesOf(UpdateKey(subkey)),
              (Values{{L"CheckMode", L"#3"}, {L"CheckInterval", L"#7"}}));
  }
}

}  // namespace
}  // namespace vtdb::test
