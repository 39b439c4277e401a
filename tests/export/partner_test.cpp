// Finding the partner, and waiting for it.

#include "partner.h"

#include "export/process_command_line.h"
#include "export_ids.h"
#include "partner_protocol.h"
#include "platform/text.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

class PartnerTest : public PartnerHostTest {
 protected:
  // The result of an Excel export, with `meanwhile` done while the wait dialog is open.
  int ExportWhile(const std::function<void()>& meanwhile) {
    dll.Init(site);
    const User user([&](User& user) {
      ChooseExcel(user);
      user.NextDialog();
      meanwhile();
    });
    return API(VTDB_EstOut)(nullptr, TRUE);
  }

  void ExpectChosen(const Partner& partner) {
    EXPECT_EQ(ExportWhile([&] {
                ASSERT_TRUE(WaitUntil([&] { return partner.WasAsked(); }));
                PostMessageW(partner.window(), kAnswerMessage, IDOK, FALSE);
              }),
              IDOK);
  }

  void ExpectNotStarted() {
    dll.Init(site);
    const User nobody_is_asked;
    EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), 0);
  }

  const std::wstring base = kPartnerProperty;
};

TEST_F(PartnerTest, ThePropertyMustCarryTheSuffixOfTheCommandLine) {
  const Partner lacks_the_suffix(site, {.switches = L"/COOP:7"});
  const Partner lacks_the_switch(site, {.switches = L"/OTHER:7", .property = base + L"7"});
  const Partner another_product(site, {.product_in_title = false});
  ExpectNotStarted();

  const Partner::Options partners[] = {
      {},
      {.switches = L"/COOP"},
      {.switches = L"/COOP:7", .property = base + L"7"},
      {.switches = L"/COOP /ID:二:b c", .property = base + L"二:b c"},
      {.switches = kUnreadableSwitch + std::wstring(L" /COOP:7")},
  };
  for (const Partner::Options& options : partners) {
    SCOPED_TRACE(ToUtf8(options.switches));
    ExpectChosen(Partner(site, options));
  }
}

TEST_F(PartnerTest, TheFrontmostOfTwoPartnersIsAsked) {
  const Partner front(site);
  const Partner back(site);
  SetWindowPos(back.window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ExpectChosen(front);
  EXPECT_FALSE(back.WasAsked());
}

TEST_F(PartnerTest, NothingStartsWithoutALibraryAPropertyNameOrAProductKey) {
  const Partner partner(site, {.switches = L"/COOP:7", .property = L"7"});
  const Partner plain(site);
  EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), 0);

  RegDeleteTreeW(HKEY_CURRENT_USER, site.product_key().c_str());
  ExpectNotStarted();

  dll.Unload();
  site.SetRegistry(HKEY_CURRENT_USER, L"Sekisan", L"Code", 1);
  site.SetSetting(L"AppInfo", L"VXCW_ROOMPLOT", nullptr);
  ExpectNotStarted();
}

TEST_F(PartnerTest, APartnerThatGoesAwayFreesTheHost) {
  const Partner killed(site);
  EXPECT_EQ(ExportWhile([&] { killed.process().Kill(); }), IDCANCEL);
  EXPECT_EQ(ReadProcessCommandLine(killed.process().id()), std::nullopt);

  const Partner closed(site);
  EXPECT_EQ(ExportWhile([&] { PostMessageW(closed.window(), WM_CLOSE, 0, 0); }), IDCANCEL);
  EXPECT_TRUE(closed.process().IsRunning());
}

TEST_F(PartnerTest, APartnerThatIsGoneBeforeTheRequestOpensNoWait) {
  const Partner partner(site);
  dll.Init(site);
  const User user([&](User& user) {
    const Window dialog = user.NextDialog();
    partner.process().Kill();
    dialog.Click(IDC_FORMAT_EXCEL);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), IDCANCEL);
}

TEST_F(PartnerTest, ThePartnersAnswerIsTheResultEvenIfItExitsRightAway) {
  const Partner partner(site);
  EXPECT_EQ(ExportWhile([&] { PostMessageW(partner.window(), kAnswerMessage, IDCANCEL, FALSE); }),
            IDCANCEL);
  EXPECT_EQ(ExportWhile([&] { PostMessageW(partner.window(), kAnswerMessage, IDOK, TRUE); }), IDOK);
}

// The host is in a message loop of its own, so the dialog outlasts both the answer and the partner.
TEST_F(PartnerTest, TheAnswerStandsWhileTheHostKeepsTheDialogFromClosing) {
  const Partner partner(site);
  static HWND partner_window;
  partner_window = partner.window();
  const Owned<HWND, DestroyWindow> window(
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  const WNDPROC procedure = [](HWND window, UINT id, WPARAM wparam, LPARAM lparam) WINAPI {
    if (id == WM_USER) {
      PostMessageW(partner_window, kAnswerMessage, IDOK, TRUE);
      EXPECT_TRUE(WaitUntil([] {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
        DispatchMessageW(&message);
        return message.message == WM_COMMAND && message.wParam == IDCANCEL;
      }));
    }
    return DefWindowProcW(window, id, wparam, lparam);
  };
  SetWindowLongPtrW(window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  EXPECT_EQ(ExportWhile([&] { PostMessageW(window.get(), WM_USER, 0, 0); }), IDOK);
}

}  // namespace
}  // namespace vtdb::test
