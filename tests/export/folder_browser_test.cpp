#include "browser.h"
#include "support/host_test.h"

namespace vtdb::test {
namespace {

class FolderBrowserTest : public HostTest {
 protected:
  const std::wstring first = BrowsableFolder(L"First");
  const std::wstring second = BrowsableFolder(L"Second");
};

TEST_F(FolderBrowserTest, OneBufferMayHoldTheInitialFolderAndTakeTheChoice) {
  dll.Init(site);
  wchar_t path[MAX_PATH];
  lstrcpyW(path, first.c_str());
  const User user([&](User& user) {
    const Window browser = user.NextDialog();
    EXPECT_EQ(browser.Title(), L"保存先");
    EXPECT_EQ(browser.Text(kBrowserInstruction), L"Where to?");
    browser.Click(IDOK);
    PickFolder(user.NextDialog(), second);
  });
  EXPECT_EQ(API(VTDB_SelectFolder)(nullptr, path, L"Where to?", L"保存先", path), 1);
  EXPECT_EQ(path, first);
  EXPECT_EQ(API(VTDB_SelectFolder)(nullptr, path, L"Where to?", L"保存先", path), 1);
  EXPECT_EQ(path, second);
}

TEST_F(FolderBrowserTest, AnEmptyOrNullTitleShowsAsEmpty) {
  dll.Init(site);
  for (const wchar_t* const title : {L"", static_cast<const wchar_t*>(nullptr)}) {
    const User user([](User& user) {
      const Window browser = user.NextDialog();
      EXPECT_EQ(browser.Title(), L"");
      browser.Click(IDCANCEL);
    });
    wchar_t path[MAX_PATH] = L"untouched";
    EXPECT_EQ(API(VTDB_SelectFolder)(nullptr, path, L"Where to?", title, nullptr), 0);
    EXPECT_STREQ(path, L"untouched");
  }
}

TEST_F(FolderBrowserTest, NullAndOverlongTextsDoNoHarm) {
  dll.Init(site);
  const std::wstring overlong = L"C:\\" + std::wstring(5000, L'x');
  const User user([&](User& user) {
    PickFolder(user.NextDialog(), first);
    const Window browser = user.NextDialog();
    EXPECT_EQ(browser.Title(), overlong.substr(0, 1023));
    browser.Click(IDCANCEL);
  });
  EXPECT_EQ(API(VTDB_SelectFolder)(nullptr, nullptr, nullptr, nullptr, nullptr), 1);

  wchar_t path[MAX_PATH] = L"untouched";
  const wchar_t* const text = overlong.c_str();
  EXPECT_EQ(API(VTDB_SelectFolder)(nullptr, path, text, text, text), 0);
  EXPECT_STREQ(path, L"untouched");
}

}  // namespace
}  // namespace vtdb::test
