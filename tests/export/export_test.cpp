// The user's way through the export's dialogs, and what reaches the partner.

#include "browser.h"
#include "export_ids.h"
#include "partner.h"
#include "partner_protocol.h"
#include "platform/files.h"
#include "product/registry.h"

namespace vtdb::test {
namespace {

constexpr wchar_t kExportKey[] = L"Sekisan";
constexpr int kCsv = 0;
constexpr int kExcel = 1;

class ExportTest : public PartnerHostTest {
 protected:
  ExportTest() { dll.Init(site); }

  template <typename Value>
  void Store(const wchar_t* name, const Value& value) const {
    site.SetRegistry(HKEY_CURRENT_USER, kExportKey, name, value);
  }

  const std::wstring folder = BrowsableFolder(L"集計");
  const Partner partner{site};
  const Owned<HWND, DestroyWindow> host_window{CreateWindowW(
      L"Static", L"Host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr)};
};

struct Texts {
  LANGID language;
  std::wstring tag;
  std::wstring caption;
  std::wstring browser_title;
  std::wstring overwrite;
  std::wstring waiting;
};

TEST_F(ExportTest, TheCsvRoadInBothLanguages) {
  const Texts languages[] = {
      {kEnglish, L"_en", L"Export the Tabulation Result", L"Export the Data to a Folder",
       L"Filename already exists.\r\nWould you like to overwrite the existing file?\r\n",
       L"Creating the database for the tabulation..."},
      {kJapanese, L"_ja", L"面積・パーツ集計出力", L"面積・パーツ集計出力フォルダ選択",
       L"すでに以下のファイルが存在します。\r\n上書きしますか\r\n",
       L"集計用のデータを構築しています..."}};
  WriteFileText(folder + L"\\parts.csv", "old");
  WriteFileText(folder + L"\\naisou.csv", "old");

  for (const Texts& texts : languages) {
    const ResourceLanguage language(texts.language);
    Store(L"Path", site.root() + L"\\no longer there");
    Store(L"Code", 1);
    const User user([&](User& user) {
      const Window format = user.NextDialog();
      format.Screenshot(L"export_format" + texts.tag);
      EXPECT_EQ(format.Title(), texts.caption);
      format.Click(IDOK);

      const Window browser = user.NextDialog();
      browser.Screenshot(L"export_folder" + texts.tag);
      EXPECT_EQ(browser.Title(), texts.browser_title);
      EXPECT_THAT(browser.Text(kBrowserInstruction), testing::EndsWith(L"gaisou.csv, parts.csv,"));
      PickFolder(browser, folder);

      const Window question = user.NextDialog();
      question.Screenshot(L"export_overwrite" + texts.tag);
      EXPECT_EQ(question.Title(), ProductName(site));
      EXPECT_EQ(question.Message(), texts.overwrite + L"\r\n・　naisou.csv\r\n・　parts.csv");
      question.Click(IDYES);

      const Window code = user.NextDialog();
      code.Screenshot(L"export_code" + texts.tag);
      EXPECT_EQ(code.Title(), texts.caption);
      EXPECT_TRUE(code.IsChecked(IDC_CODE_UTF8));
      code.Click(IDC_CODE_SHIFT_JIS);
      code.Click(IDOK);

      const Window wait = user.NextDialog();
      wait.Screenshot(L"export_wait" + texts.tag);
      EXPECT_EQ(wait.Title(), folder);
      EXPECT_EQ(wait.Text(IDC_EXPORT_PROGRESS_TEXT), texts.waiting);
      EXPECT_FALSE(IsWindowEnabled(wait.handle()));
      EXPECT_FALSE(IsWindowEnabled(host_window.get()));
      PostMessageW(partner.window(), kAnswerMessage, IDOK, FALSE);
    });
    EXPECT_EQ(API(VTDB_EstOut)(host_window.get(), TRUE), IDOK);
    EXPECT_EQ(partner.LastRequest(), RequestText(host_window.get(), folder, 0, kCsv));
    EXPECT_TRUE(IsWindowEnabled(host_window.get()));
  }
}

TEST_F(ExportTest, WithoutTheFormatQuestionItIsCsvFromTheStoredChoices) {
  Store(L"Path", folder);
  Store(L"Format", kExcel);
  API(VTDB_SetParent)(host_window.get());

  // An unknown code selects no button, and then counts as the last one.
  for (const auto& [stored, sent] : {std::pair{1, 1}, {2, 2}, {9, 2}}) {
    Store(L"Code", stored);
    const User user([&](User& user) {
      user.NextDialog().Click(IDOK);
      user.NextDialog().Click(IDOK);
      partner.Answer(user);
    });
    EXPECT_EQ(API(VTDB_EstOut)(nullptr, FALSE), IDOK);
    EXPECT_EQ(partner.LastRequest(), RequestText(host_window.get(), folder, sent, kCsv));
  }
}

TEST_F(ExportTest, TheExcelRoadAsksNothingMoreAndKeepsTheStoredChoices) {
  const auto request = [&] {
    const User user([&](User& user) {
      ChooseExcel(user);
      partner.Answer(user);
    });
    EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), IDOK);
    return partner.LastRequest();
  };
  const std::wstring documents = SpecialFolder(CSIDL_PERSONAL).value();
  EXPECT_EQ(request(), RequestText(nullptr, documents, 0, kExcel));

  WriteFileText(folder + L"\\parts.csv", "old");
  Store(L"Path", folder);
  Store(L"Code", 9);
  EXPECT_EQ(request(), RequestText(nullptr, folder, 9, kExcel));

  Store(L"Path", L"C:\\" + std::wstring(300, L'x'));
  EXPECT_EQ(request(), RequestText(nullptr, documents, 9, kExcel));
}

TEST_F(ExportTest, BackingOutAtAnyStepStoresAndRequestsNothing) {
  WriteFileText(folder + L"\\gaisou.csv", "old");
  for (const int last_step : {0, 1, 2, 3}) {
    SCOPED_TRACE(last_step);
    const User user([&](User& user) {
      if (last_step > 0) user.NextDialog().Click(IDOK);
      if (last_step > 1) PickFolder(user.NextDialog(), folder);
      if (last_step > 2) user.NextDialog().Click(IDYES);
      const Window last = user.NextDialog();
      if (last_step == 2) return last.Click(IDNO);
      PostMessageW(last.handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), 0);
    EXPECT_FALSE(OpenRegKeyForRead(HKEY_CURRENT_USER, site.product_key() + L"\\" + kExportKey));
  }
  EXPECT_FALSE(partner.WasAsked());
}

TEST_F(ExportTest, ChoicesThatCannotBeStoredStartNoExport) {
  // No lasting key can be made under a volatile one.
  RegDeleteTreeW(HKEY_CURRENT_USER, site.product_key().c_str());
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, site.product_key().c_str(), 0, nullptr,
                            REG_OPTION_VOLATILE, KEY_READ, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);

  const User user(ChooseExcel);
  EXPECT_EQ(API(VTDB_EstOut)(nullptr, TRUE), 0);
  EXPECT_FALSE(partner.WasAsked());
}

}  // namespace
}  // namespace vtdb::test
