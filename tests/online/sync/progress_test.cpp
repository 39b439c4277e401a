/*
 * Watches the progress window while an update runs on the same thread. A hook notes each phase
 * text, and actions tied to a text are posted to the owner window, so they run inside the update
 * when it dispatches messages. From there the tests inspect the window, cancel, call the library
 * again, lock the catalogue or terminate the library, and then check what was stored.
 */
#include <windows.h>
// Needs the above.
#include <commctrl.h>

#include <map>

#include "database/transaction.h"
#include "platform/text.h"
#include "support/user.h"
#include "sync_ids.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

// A host with a window. It notes each text that the progress window shows, and can act on one from
// the next message that the update dispatches.
class ProgressTest : public SyncTest {
 protected:
  ProgressTest() {
    current_ = this;
    SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProcedure));
    Start();
    API(VTDB_SetParent)(owner);
  }

  // An action left over means that its text was not shown or its message not dispatched, so a
  // misspelt text fails here. The owner must also be enabled again and the progress window gone.
  ~ProgressTest() override {
    EXPECT_TRUE(actions_.empty());
    EXPECT_TRUE(IsWindow(dialog) == FALSE && IsWindowEnabled(owner));
    UnhookWindowsHookEx(hook_);
    DestroyWindow(owner);
  }

  // The action runs once, some time after the text was set. It may refer to locals of the test,
  // because it runs while Update is still on the stack.
  void At(const std::string& text, std::function<void()> action) { actions_[text] = action; }
  // For a text after which no message is dispatched.
  void OnText(const std::string& text, std::function<void()> action) { watchers_[text] = action; }
  void CancelAt(const std::string& text) {
    At(text, [this] { Window(dialog).Click(IDCANCEL); });
  }

  const HWND owner = CreateWindowW(L"Static", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 60,
                                   600, 400, nullptr, nullptr, nullptr, nullptr);
  HWND dialog = nullptr;
  Rows texts;

 private:
  // The hook sees a sent message before the window procedure does, so the text is read from the
  // message and not from the control.
  static LRESULT CALLBACK WatchTexts(int code, WPARAM wparam, LPARAM lparam) {
    const auto& sent = *reinterpret_cast<CWPSTRUCT*>(lparam);
    if (sent.message == WM_SETTEXT && GetDlgCtrlID(sent.hwnd) == IDC_UPDATE_PHASE) {
      current_->dialog = GetParent(sent.hwnd);
      current_->texts.push_back(ToUtf8(reinterpret_cast<const wchar_t*>(sent.lParam)));
      // The watcher runs at once, inside the call that sets the text, and is taken out of the map
      // first so that it runs only once.
      if (auto watcher = current_->watchers_.extract(current_->texts.back())) watcher.mapped()();
      if (current_->actions_.contains(current_->texts.back())) {
        // The message carries the index of the text, because more texts may have been added by the
        // time it is dispatched.
        PostMessageW(current_->owner, WM_APP, current_->texts.size() - 1, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Taking the entry out of the map keeps the function alive until it returns, even if it
    // registers or triggers other actions.
    if (message == WM_APP) current_->actions_.extract(current_->texts.at(wparam)).mapped()();
    return DefWindowProcW(window, message, wparam, lparam);
  }

  // The two callbacks are static functions without a pointer to the test, so they reach it through
  // this.
  static inline ProgressTest* current_ = nullptr;
  const HHOOK hook_ = SetWindowsHookExW(WH_CALLWNDPROC, WatchTexts, nullptr, GetCurrentThreadId());
  std::map<std::string, std::function<void()>> actions_;
  std::map<std::string, std::function<void()>> watchers_;
};

POINT CenterOf(HWND window) {
  RECT area;
  GetWindowRect(window, &area);
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

testing::AssertionResult TextFits(HWND label) {
  wchar_t text[MAX_PATH];
  const int length = GetWindowTextW(label, text, MAX_PATH);
  const HDC device = GetDC(label);
  // A new device context has the system font; without the label's own font the measured width
  // would be wrong.
  SelectObject(device, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size;
  GetTextExtentPoint32W(device, text, length, &size);
  ReleaseDC(label, device);
  RECT area;
  GetClientRect(label, &area);
  return testing::AssertionResult(size.cx <= area.right) << size.cx << " in " << area.right;
}

TEST_F(ProgressTest, TheWindowSitsOnItsDisabledOwnerAndNamesEveryPhase) {
  const ResourceLanguage english(kEnglish);
  Publish({.parts = 2, .materials = 1});
  At("Finished downloading information on ProductParts Table", [&] {
    const Window window(dialog);
    EXPECT_EQ(window.Title() + window.Text(IDC_UPDATE_TITLE), L"Processing...Updating database...");
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Halving odd sizes can shift a centre by one pixel.
    EXPECT_NEAR(CenterOf(dialog).x, CenterOf(owner).x, 1);
    EXPECT_NEAR(CenterOf(dialog).y, CenterOf(owner).y, 1);
    EXPECT_TRUE(TextFits(GetDlgItem(dialog, IDC_UPDATE_PHASE)));
    window.Screenshot(L"update_progress_en");
    // Enter must not end the update: the full list of texts below shows that it runs on.
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);  // as the Enter key does
  });
  At("Update of ProductParts Table is complete", [&] {
    EXPECT_TRUE(IsWindowVisible(dialog));
    // With FALSE the message returns the upper limit, so limit and position agree and the bar is
    // full at the last text.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_UPDATE_BAR, PBM_GETRANGE, FALSE, 0), 38);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_UPDATE_BAR, PBM_GETPOS, 0, 0), 38);
  });
  EXPECT_TRUE(Update(/*show_progress=*/1));
  // The counter shows how many contents came before the current one, so two parts give 0 / 2 and 1
  // / 2 but not 2 / 2.
  EXPECT_EQ(texts, (Rows{"Checking target data ...",
                         "Start updating MakerTable",
                         "Update of MakerTable is complete",
                         "Start updating SeriesTable",
                         "Update of SeriesTable is complete",
                         "Start downloading information on ProductParts Table",
                         "Finished downloading information on ProductParts Table",
                         "Start downloading information on FolderTable",
                         "Finished downloading information on FolderTable",
                         "Start updating V3D information",
                         "V3D updating 0 / 2",
                         "V3D updating 1 / 2",
                         "Update of V3D Information is complete",
                         "Start updating VTB information",
                         "VTB updating 0 / 1",
                         "Update of VTB Information is complete",
                         "Start adding to FolderTable",
                         "Finished adding to FolderTable",
                         "Start updating ProductParts Table",
                         "Extraction completion of target data of ProductParts",
                         "Update of ProductParts Table is complete"}));

  texts.clear();
  Publish({});
  // With nothing to update the result is false, and the window shows just these two texts.
  EXPECT_FALSE(Update(/*show_progress=*/1));
  EXPECT_THAT(texts, ElementsAre("Checking target data ...", "No Target data"));
}

TEST_F(ProgressTest, TheStartUpWindowLeavesTheOwnerAlone) {
  const ResourceLanguage japanese(kJapanese);
  Publish({.parts = 2});
  At("Finished downloading information on ProductParts Table", [&] {
    const Window window(dialog);
    EXPECT_TRUE(TextFits(GetDlgItem(dialog, IDC_UPDATE_PHASE)));
    EXPECT_EQ(window.Title() + window.Text(IDC_UPDATE_TITLE) + window.Text(IDCANCEL),
              L"パーツ・テクスチャ 検索中データベース更新中…キャンセル");
    // Unlike the window of a normal update, this one does not disable its owner and sits in the
    // corner of the screen instead of over the owner.
    EXPECT_TRUE(IsWindowEnabled(owner));
    RECT place;
    GetWindowRect(dialog, &place);
    EXPECT_EQ(std::make_pair(place.left, place.top), std::make_pair(0L, 0L));
    window.Screenshot(L"update_progress_ja");
  });
  EXPECT_EQ(API(VTDB_UpdateStartUpDBAll)(), 1);
  EXPECT_NE(LastUpdate(), L"");
}

TEST_F(ProgressTest, CancelKeepsExactlyTheCommittedGroups) {
  Publish({.parts = 30, .materials = 1});
  // Contents are committed in groups, the first after 9 and the second after 19: a cancel at 10 /
  // 30 keeps 9 and one at 24 / 30 keeps 19. The cases share one catalogue, so each starts from the
  // rows that the previous one left. Even a cancel at the last text, when everything is stored,
  // makes the update return false.
  const struct {
    const char* at;
    int contents;
    int folders;
    int product_rows;
  } cases[] = {{"Update of SeriesTable is complete", 0, 0, 0},
               {"V3D updating 9 / 30", 0, 0, 0},
               {"V3D updating 10 / 30", 9, 6, 5},
               {"V3D updating 24 / 30", 19, 6, 12},
               {"VTB updating 0 / 1", 30, 7, 15},
               {"Update of ProductParts Table is complete", 31, 7, 16}};
  for (const auto& [at, contents, folders, product_rows] : cases) {
    SCOPED_TRACE(at);
    CancelAt(at);
    EXPECT_FALSE(Update(/*show_progress=*/1));
    EXPECT_EQ(Count("MainTable"), contents);
    EXPECT_EQ(Count("FolderTable3"), folders);
    EXPECT_EQ(Count("ProductParts"), product_rows);
  }
}

TEST_F(ProgressTest, TheHostMayUseTheLibraryFromADispatchedMessage) {
  Publish({.parts = 12});
  At("V3D updating 3 / 12", [&] {
    // Drops the requests made so far, so that the check below sees only those of the nested
    // update, which must return 1 without sending one.
    service.TakeRequests();
    EXPECT_EQ(API(VTDB_UpdateDBAllForDev)(1, nullptr, 1, 1, 1, nullptr, 0, 0), 1);
    EXPECT_THAT(service.TakeTargets(), IsEmpty());
  });
  At("V3D updating 9 / 12", [&] { API(VTDB_ReloadMap)(); });
  // By now the first group of 9 is committed and can be selected in mid-run.
  At("V3D updating 10 / 12", [&] { EXPECT_EQ(Select(/*kind=*/0), 9); });
  // The update must neither stop at the quit message nor swallow it: the host still has to find
  // it, with its code 7, in the loop below.
  At("V3D updating 11 / 12", [&] { PostQuitMessage(7); });
  EXPECT_TRUE(Update(/*show_progress=*/1));
  EXPECT_EQ(Count("MainTable"), 12);

  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
    DispatchMessageW(&message);
  }
  EXPECT_TRUE(message.message == WM_QUIT && message.wParam == 7);
}

TEST_F(ProgressTest, ACatalogueThatIsLockedInMidRunEndsTheDownloads) {
  Publish({.parts = 30, .materials = 1});
  // A second connection to the same file holds the lock, as another program would.
  Connection other(site.catalog_path());
  std::optional<Transaction> lock;
  At("V3D updating 12 / 30", [&] { lock.emplace(other); });
  OnText("Update of V3D Information is complete", [&] { lock.reset(); });
  EXPECT_FALSE(Update(/*show_progress=*/1));
  // The first 9 contents were committed before the lock. The next group fails when it is to be
  // stored, after picture 19, and the other 11 parts and the material are not downloaded.
  EXPECT_EQ(Requested("img").size(), 19u);
  EXPECT_EQ(Count("MainTable JOIN FolderTable3 USING (FOLDER3_ID)"), 9);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::UpdateFromCloud error", _, _));
}

TEST_F(ProgressTest, TerminatingTheLibraryEndsTheUpdateAtOnce) {
  Publish({.parts = 30, .materials = 1});
  At("V3D updating 12 / 30", [&] {
    // The library is torn down while its own update is still on the stack, so the window must be
    // gone and the owner enabled before this call returns.
    API(VTDB_Terminate)();
    EXPECT_TRUE(!IsWindow(dialog) && IsWindowEnabled(owner));
    service.TakeRequests();
  });
  EXPECT_FALSE(Update(/*show_progress=*/1));
  EXPECT_THAT(service.TakeTargets(), IsEmpty());
  EXPECT_EQ(Count("MainTable"), 9);
  // The first group of contents stays but its folders do not, whereas a cancel at 10 / 30 also
  // stores 6 folders.
  EXPECT_EQ(Count("FolderTable3"), 0);
  // Windows would refuse to delete the catalogue if the library still held it open.
  EXPECT_TRUE(DeleteFileW(site.catalog_path().c_str()));
}

}  // namespace
}  // namespace vtdb::test
