// A host that calls the library from a message which the library dispatches while it connects.

#include <atomic>
#include <functional>

#include "platform/bitmap.h"
#include "selection_fixture.h"
#include "support/user.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

class ReentryTest : public SelectionFixture {
 protected:
  ReentryTest() {
    // The widths of the images, 2 and 4, show later whose selection is in force. Without the
    // template the library cannot restore the missing catalogue and has to show its message box.
    AddParts({{"outer", "THUMBNAIL = " + ImageLiteral(2, 0)},
              {"inner", "FOLDER2_ID = 11, THUMBNAIL = " + ImageLiteral(4, 0)}});
    RemoveTree(site.template_path());
    dll.Init(site);
  }

  // Runs `outer` without a catalogue. The file is back, and `inner` runs, while the message box
  // says that it cannot be restored.
  void Nest(const std::function<void()>& outer, const std::function<void()>& inner) {
    const std::wstring aside = site.catalog_path() + L".aside";
    ASSERT_TRUE(MoveFileW(site.catalog_path().c_str(), aside.c_str()));
    std::atomic<bool> done = false;
    // A timer procedure cannot capture, so the work reaches it through a static. It refers to
    // locals of this call and is replaced by the next one.
    static std::function<void()> on_timer;
    on_timer = [&] {
      EXPECT_TRUE(MoveFileW(aside.c_str(), site.catalog_path().c_str()));
      inner();
      done = true;
    };
    const User user([&](User& user) {
      const Window box = user.NextDialog();
      SetTimer(box.handle(), 1, 0, [](HWND window, UINT, UINT_PTR id, DWORD) WINAPI {
        // A timer repeats until it is killed, so this comes before the work, which could otherwise
        // be started again.
        KillTimer(window, id);
        on_timer();
      });
      // The box stays open until the inner call has returned, so the outer one always ends last.
      EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
      box.Click(IDOK);
    });
    outer();
  }

  int ThumbnailWidth() {
    const auto* const thumbnail = reinterpret_cast<const Bitmap*>(API(VTDB_GetThumbnail)(0));
    return thumbnail ? thumbnail->width() : 0;
  }
};

TEST_F(ReentryTest, TheSelectionThatEndsLastHolds) {
  Nest([&] { EXPECT_EQ(Select({.in2 = {10}}), 1); },
       [&] {
         EXPECT_EQ(Select({.in2 = {11}}), 1);
         EXPECT_EQ(ThumbnailWidth(), 4);
       });
  EXPECT_EQ(ThumbnailWidth(), 2);
  // Saving and restoring must also bring back the outer selection.
  API(VTDB_PushSelectParam)();
  API(VTDB_PopSelectParam)();
  EXPECT_EQ(FileNames(1), Texts{"outer"});
}

TEST_F(ReentryTest, TheMakersAreListedOnce) {
  const auto list = [&] {
    EXPECT_EQ(API(VTDB_ListUpFilterByID)(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                         0, nullptr, 0),
              3);
  };
  Nest(list, list);
}

TEST_F(ReentryTest, ASelectionSurvivesTheTermination) {
  Nest([&] { Select(); }, [&] { API(VTDB_Terminate)(); });
  EXPECT_EQ(PathAt(0), "no row");
  dll.Unload();
  // A null handle shows that no reference keeps the library loaded.
  EXPECT_EQ(GetModuleHandleW(L"vtdb_lib.dll"), nullptr);
}

}  // namespace
}  // namespace vtdb::test
