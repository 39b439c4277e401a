/*
 * Checks how the product's configuration comes about, from files and registry down to SQL text.
 * Settings are read from ps.ini and then overlaid by a ps.lang.ini. Edition letters, a product
 * code and the packs found in the install folder set switches, and BuildClauses() turns those
 * switches into SQL conditions. The clauses are compared by the numbers in them, and one test also
 * runs them together as a query. The fixture tests share the pattern of changing `site` first and
 * loading or detecting afterwards.
 */
#include "product/product.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <regex>
#include <string_view>

#include "platform/format.h"
#include "platform/module.h"
#include "product/language.h"
#include "product/log.h"
#include "product/registry.h"
#include "resource_ids.h"
#include "support/installation.h"
#include "support/string_table.h"

namespace vtdb::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class ProductTest : public testing::Test {
 protected:
  // Reads ps.ini anew at each call, so a test sees whatever it wrote through `site` just before.
  static CProductSettingEx Load() {
    CProductSettingEx settings;
    settings.LoadSettings(HostFolder() + L"ps.ini");
    return settings;
  }

  Installation site;
};

TEST_F(ProductTest, TheLanguageFileReplacesItsKeysEvenWhereItLacksThem) {
  site.SetSetting(L"AppInfo", L"Name", L"Planner");
  site.SetSetting(L"AppInfo", L"LinkPvAddress", L"https://example.com/join");
  CProductSettingEx settings = Load();
  // Shows that the address was there, so that its loss further down can only come from the
  // language file.
  EXPECT_EQ(settings.link_pv_address, L"https://example.com/join");
  EXPECT_EQ(FindLangFolder(L"ps.lang.ini"), std::nullopt);

  // The folder of another language serves until there is one of the running language.
  const bool japanese = PRIMARYLANGID(GetThreadUILanguage()) == LANG_JAPANESE;
  // `other` is the folder of the language that is not running: on a Japanese thread it is 1033\,
  // otherwise 1041\.
  const std::wstring other = HostFolder() + (japanese ? L"1033\\" : L"1041\\");
  const std::wstring own = HostFolder() + (japanese ? L"1041\\" : L"1033\\");
  WriteFileText(other + L"ps.lang.ini", "[AppInfo]\nName=Madori\n");
  EXPECT_EQ(FindLangFolder(L"ps.lang.ini"), other);
  // The file has a Name but no LinkPvAddress, so the name is replaced and the address from ps.ini
  // becomes empty instead of staying.
  settings.LoadLangSettings(other + L"ps.lang.ini");
  EXPECT_EQ(settings.name, L"Madori");
  EXPECT_EQ(settings.link_pv_address, L"");

  // An empty file is enough, as the folder is chosen by the file's presence and not by its
  // contents.
  WriteFileText(own + L"ps.lang.ini", "");
  EXPECT_EQ(FindLangFolder(L"ps.lang.ini"), own);
}

// The suite runs on an English and on a Japanese Windows, which the locale of the run chooses. A
// run that asks for a Japanese one and silently gets another would prove nothing.
TEST(WindowsLanguageTest, IsTheOneThatTheLocaleOfTheRunNames) {
  // Without LC_ALL the pointer is null, and the run counts as an English one.
  const char* const locale = std::getenv("LC_ALL");
  const bool japanese = locale && std::string_view(locale).starts_with("ja_JP");
  EXPECT_EQ(GetThreadUILanguage(), japanese ? kJapanese : kEnglish)
      << (locale ? locale : "no LC_ALL");
  EXPECT_EQ(GetUserDefaultUILanguage(), japanese ? kJapanese : kEnglish);
  EXPECT_EQ(GetACP(), japanese ? 932U : 1252U);
  EXPECT_EQ(LibraryText(IDS_ERROR), japanese ? L"エラー" : L"Error");
}

TEST_F(ProductTest, SettingsThatMakeNoSenseAreDropped) {
  // The date as installed, which shows that the empty one below is the effect of the overlong
  // value.
  EXPECT_EQ(Load().update_inite_date, L"2014/08/04 00:00:00");
  site.SetSetting(L"Database", L"UpdateIniteDate", std::wstring(32, L'1').c_str());
  // A port ends at 65535, so 70000 is dropped and 443 is used.
  site.SetSetting(L"Online", L"HttpsPort", L"70000");
  EXPECT_EQ(Load().update_inite_date, L"");
  EXPECT_EQ(Load().online.https_port, 443);
}

// The numbers that follow `marker`, joined by blanks.
std::string NumbersAfter(const std::string& marker, const std::string& clause) {
  // The marker goes into the pattern as it is, so it must hold no character that is special in a
  // regular expression. With `APP_ID =`, a clause that has `APP_ID = 2` and later `APP_ID = 0`
  // gives "2 0".
  const std::regex pattern(marker + " (\\d+)");
  std::string numbers;
  for (std::sregex_iterator match(clause.begin(), clause.end(), pattern), end; match != end;
       ++match) {
    numbers += (numbers.empty() ? "" : " ") + match->str(1);
  }
  return numbers;
}

TEST_F(ProductTest, EditionsAndProductCodesChooseWhatIsHidden) {
  const struct {
    const wchar_t* editions;
    const wchar_t* product_code;
    const char* application_ids;
    const char* product_number;
    // Starts with a blank when not empty, because it is appended directly to the three ids that
    // are hidden in all cases.
    const char* further_hidden_level3;
  } cases[] = {
      {L"", L"100", "2 0", "46", " 1012090 1012100"},
      {L"A", L"100", "3 0", "54", ""},
      {L"ab", L"100", "5 0", "55", " 1012090"},
      {L"D", L"100", "4 0", "63", " 1012090 1012100"},
      {L"AC", L"3841", "6 0", "68", ""},
      {L"E", L"100", "2 0", "46", " 1012090"},
      {L"ABD", L"100", "5 0", "55", " 1012090 1012100"},
      {L"A", L"381", "7 0", "54", " 1012090"},
      {L"", L"2381", "2 0", "46", " 1012090 1012100"},
  };
  // Lower-case letters count too: "ab" gives 5 and 55, as "ABD" does. The product code can change
  // the result of the same edition: "A" gives 3 with code 100 but 7 with 381.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.editions << " " << c.product_code);
    // New for each case, since switches set by one case would otherwise stay on in the next.
    ProductSwitches switches;
    switches.ApplyEditions(c.editions);
    switches.ApplyProductCode(c.product_code);
    const ProductClauses clauses = BuildClauses(switches, c.product_code);
    EXPECT_EQ(NumbersAfter("APP_ID =", clauses.main_folder2_mask), c.application_ids);
    EXPECT_EQ(NumbersAfter("PRODUCT_NO =", clauses.product_parts_join), c.product_number);
    EXPECT_EQ(NumbersAfter("<>", clauses.tree_folder3_exclusion),
              Format("1012070 1012071 1012072%s", c.further_hidden_level3));
    EXPECT_THAT(clauses.main_product_mask, IsEmpty());
  }
  EXPECT_THAT(BuildClauses({}, L"3790").tree_product_mask, HasSubstr("APP_ID = 2011"));
}

TEST_F(ProductTest, InstalledPacksShowTheirFoldersAndContents) {
  // One pack is laid down as a folder and the other as an empty file, so both kinds of entry
  // occur.
  CreateFolders(site.install_folder() + L"\\InstallParts\\Amberset");
  WriteFileText(site.install_folder() + L"\\InstallParts\\Cobaltset", "");
  ProductSwitches switches;
  switches.DetectPacks(site.install_folder());
  switches.DetectPacks(L"C:\\nowhere");  // a switch is never turned off

  const ProductClauses c = BuildClauses(switches, L"391");
  EXPECT_EQ(NumbersAfter("<>", c.tree_folder2_mask), "1071 1100");
  EXPECT_EQ(NumbersAfter("PRODUCT_NO =", c.product_parts_join), "46 53 51");
  // The join follows the table name and the other seven clauses are linked by AND. An empty one
  // would leave two ANDs side by side, which does not parse, so for this product code each must
  // hold a condition.
  EXPECT_NO_THROW(
      site.Query(Format("SELECT 1 FROM MainTable %s, FolderTable2, FolderTable3 "
                        "WHERE %s AND %s AND %s AND %s AND %s AND %s AND %s",
                        c.product_parts_join, c.main_folder2_mask, c.tree_folder2_mask,
                        c.main_product_mask, c.tree_product_mask, c.tree_folder3_exclusion,
                        c.tree_folder3_mask, c.tree_folder3_app_mask)));
}

TEST_F(ProductTest, RegistryValuesThatDoNotFitCountAsMissing) {
  const RegKey key = CreateRegSubKey(HKEY_CURRENT_USER, site.product_key());
  // 259 characters and the terminator make 260, the most that is read; one character more and the
  // value counts as missing.
  WriteRegString(key, L"fits", std::wstring(259, L'x'));
  WriteRegString(key, L"long", std::wstring(260, L'x'));
  // Two bytes are fewer than a DWORD has. They are read as its low bytes, 01 first, which gives
  // 0x0201, and the type REG_BINARY does not matter.
  RegSetValueExW(key.get(), L"short", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\1\2"), 2);
  EXPECT_EQ(ReadRegString(key, L"fits"), std::wstring(259, L'x'));
  EXPECT_EQ(ReadRegString(key, L"long"), std::nullopt);
  EXPECT_EQ(ReadRegDword(key, L"short"), 0x0201u);
  EXPECT_EQ(ReadRegDword(key, L"fits"), std::nullopt);

  // Without a product key nothing may land in the hive's own Environment key.
  EXPECT_FALSE(WriteRegKeyString(HKEY_CURRENT_USER, L"", kEnvironmentKey, L"stray", L"x"));
}

TEST_F(ProductTest, TheLogIsOneUtf8FileADay) {
  const CProductSettingEx settings = Load();
  Log log(settings);
  // The %s must come out unchanged, which shows that the text is not taken for a format.
  log.WriteLog(L"椅子 100%s");
  log.WriteLog(L"second");

  WIN32_FIND_DATAW found;
  // The name holds the date, so wildcards find the file: "20" and six more characters. The handle
  // is closed at once because only the name is needed.
  FindClose(FindFirstFileW((site.log_folder() + L"\\roomplot20??????.log").c_str(), &found));
  EXPECT_TRUE(std::regex_search(
      ReadFileText(site.log_folder() + L"\\" + found.cFileName),
      std::regex(
          "^\xEF\xBB\xBF\\(\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\):vtdb_lib\\.dll 椅子 100%s\r\n")));
  EXPECT_THAT(site.LogLines(), testing::ElementsAre("椅子 100%s", "second"));
}

}  // namespace
}  // namespace vtdb::test
