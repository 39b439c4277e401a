#include "platform/files.h"
#include "product/registry.h"
#include "support/host_test.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kLiving[] = L"\\PARTS\\01LIVING\\";

class LifeCycleTest : public HostTest {
 protected:
  std::wstring DisplayName(int level, const wchar_t* disk_name, int length = 64) {
    wchar_t name[64] = L"untouched";
    API(VTDB_FolderNameConvert)(level, disk_name, name, length);
    return name;
  }
};

TEST_F(LifeCycleTest, TheDllLoadsAndUnloadsRepeatedlyInEitherLanguage) {
  for (int round = 0; round < 6; ++round) {
    const bool japanese = round % 2;
    dll.Init(site, japanese ? kJapanese : kEnglish);
    EXPECT_EQ(DisplayName(1, kLiving), japanese ? L"リビング" : L"Living");
    EXPECT_EQ(API(VTDB_GetIDFromTable)(0, 1, kLiving), 1);
    EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);
    dll.Unload();
    EXPECT_EQ(GetModuleHandleW(L"vtdb_lib.dll"), nullptr);
    EXPECT_FALSE(PathExists(site.catalog_path() + L"-wal"));
  }
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

TEST_F(LifeCycleTest, WithoutALibraryObjectCallsGiveTheirStatedResults) {
  for (const char* when : {"before VTDB_Init", "after VTDB_Terminate"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(API(VTDB_ConnectDB)(), 0);
    EXPECT_EQ(API(VTDB_GetIDFromTable)(0, 1, kLiving), -1);
    EXPECT_EQ(API(VTDB_UpdateMaker)(), 0);
    EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);
    EXPECT_EQ(API(VTDB_SetCommonDataPath)(nullptr), 0);
    EXPECT_EQ(DisplayName(1, kLiving), L"untouched");
    dll.Init(site);
    API(VTDB_Terminate)();
  }
}

TEST_F(LifeCycleTest, OnlyTheFirstInitialisationCountsAndTheRegistryNamesTheCatalogue) {
  site.SetRegistry(HKEY_LOCAL_MACHINE, kDirectoriesKey, L"IndexDBDir", site.catalog_path());
  API(VTDB_Init2)("100", L"C:\\nowhere\\index2.mdb", nullptr, kJapanese);
  site.SetRegistry(HKEY_LOCAL_MACHINE, kDirectoriesKey, L"IndexDBDir", L"");
  API(VTDB_Init2)("100", L"C:\\nowhere\\index2.mdb", nullptr, kEnglish);
  EXPECT_EQ(API(VTDB_GetIDFromTable)(0, 1, kLiving), 1);

  // The folder names belong to the module, and keep the language of their first filling.
  API(VTDB_Terminate)();
  dll.Init(site, kEnglish);
  EXPECT_EQ(DisplayName(1, kLiving), L"リビング");
}

TEST_F(LifeCycleTest, AFailedOpenKeepsNamesFromBeingLoadedUntilTheDllIsReloaded) {
  API(VTDB_Init)("100", L"C:\\nowhere\\index2.mdb", nullptr);
  API(VTDB_Terminate)();
  site.Execute("DROP TABLE InfoTable");  // loading the maps would now leave a trace in the log
  site.ClearLog();
  dll.Init(site);
  API(VTDB_ReloadMap)();
  EXPECT_THAT(site.LogLines(), IsEmpty());

  dll.Unload();
  API(VTDB_Init)("100", site.catalog_path().c_str(), nullptr);
  EXPECT_THAT(site.LogLines(), IsEmpty());
  API(VTDB_ReloadMap)();
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::InitInfoTableMap error", "no such table: InfoTable", _));
}

TEST_F(LifeCycleTest, FoldersAreFoundAndNamed) {
  site.CreateOfficePaletteTables();
  site.Execute(R"(
      INSERT INTO FolderTable2 VALUES (0, 11, '01SOFA', 'ソファ', 'Sofas', 1),
                                      (1, 12, '01SOFA', 'ソファ生地', 'Sofa fabrics', 1),
                                      (0, 13, '02"O''X', '引用', '', 2);
      INSERT INTO FolderTable3 (KIND, FOLDER3_ID, ORIGINAL, EN) VALUES (0, 11000, 'ｶﾞﾗｽ', 'Glass');
      INSERT INTO FolderTable4 (ORIGINAL, EN) VALUES ('04RED', 'Red');)");
  dll.Init(site);

  const auto id_of = API(VTDB_GetIDFromTable);
  EXPECT_EQ(id_of(0, 2, L"01Sofa"), 11);
  EXPECT_EQ(id_of(1, 2, L"01SOFA"), 12);
  EXPECT_EQ(id_of(0, 2, L"02\"O'X"), 13);
  EXPECT_EQ(id_of(0, 3, L"がらす"), 11000);
  EXPECT_EQ(id_of(0, 2, L"01%"), -1);
  EXPECT_EQ(id_of(0, 2, nullptr), -1);
  EXPECT_EQ(id_of(0, 4, L"04RED"), -1);
  // That error came before any statement, so the log has no statement and no blank line.
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetIDFromTableEX error ", _));

  // A lookup that fails shows the name that it looked for.
  site.ClearLog();
  site.Execute(
      "ALTER TABLE FolderTable3 RENAME TO Folders3;"
      "CREATE VIEW FolderTable3 AS SELECT KIND, ORIGINAL, json(FOLDER3_ID || 'x') AS FOLDER3_ID "
      "FROM Folders3");
  EXPECT_EQ(id_of(0, 3, L"がらす"), -1);
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::GetIDFromTableEX error ", "malformed JSON",
                  "SELECT FOLDER3_ID FROM FolderTable3 WHERE ORIGINAL='がらす' AND KIND=0;"));
  site.Execute("DROP VIEW FolderTable3; ALTER TABLE Folders3 RENAME TO FolderTable3");

  // So does one whose statement cannot even be made, as in a catalogue that lacks the table.
  site.Execute("ALTER TABLE FolderTable1 RENAME TO Folders1");
  API(VTDB_Terminate)();
  dll.Init(site);
  site.ClearLog();
  EXPECT_EQ(id_of(0, 1, L"家具\\O'X"), -1);
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::GetIDFromTableEX error ", "no such table: FolderTable1",
                  "SELECT FOLDER1_ID FROM FolderTable1 WHERE PATH='家具\\O''X' AND KIND=0;"));
  site.Execute("ALTER TABLE Folders1 RENAME TO FolderTable1");

  EXPECT_EQ(DisplayName(2, L"01SOFA"), L"Sofa fabrics");  // the later row decides
  EXPECT_EQ(DisplayName(2, L"01SOFA", 5), L"Sofa");
  EXPECT_EQ(DisplayName(4, L"04RED"), L"Red");
  EXPECT_EQ(DisplayName(2, L"01sofa"), L"01sofa");
  EXPECT_EQ(DisplayName(2, L"02\"O'X"), L"02\"O'X");  // it has no English name
  EXPECT_EQ(DisplayName(5, L"04RED"), L"04RED");
  EXPECT_EQ(DisplayName(2, nullptr), L"untouched");
  EXPECT_EQ(DisplayName(2, L"01SOFA", 0), L"untouched");
}

TEST_F(LifeCycleTest, TheCommonDataPathMustFit) {
  dll.Init(site);
  EXPECT_EQ(API(VTDB_SetCommonDataPath)(std::wstring(259, L'x').c_str()), 0);
  EXPECT_NE(API(VTDB_SetCommonDataPath)(std::wstring(260, L'x').c_str()), 0);
  EXPECT_NE(API(VTDB_SetCommonDataPath)(nullptr), 0);
}

TEST_F(LifeCycleTest, EachLibraryObjectReadsTheLoggingSettingOnce) {
  const auto logs = [&] {
    site.ClearLog();
    API(VTDB_GetIDFromTable)(0, 9, L"");
    return !site.LogLines().empty();
  };
  const auto restart = [&] {
    API(VTDB_Terminate)();
    dll.Init(site);
  };
  site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"Logging", 0);
  site.SetRegistry(HKEY_LOCAL_MACHINE, kEnvironmentKey, L"Logging", 1);
  restart();
  EXPECT_FALSE(logs());
  EXPECT_FALSE(PathExists(site.log_folder()));

  RegDeleteTreeW(HKEY_CURRENT_USER, site.product_key().c_str());
  EXPECT_FALSE(logs());
  restart();
  EXPECT_TRUE(logs());
}

}  // namespace
}  // namespace vtdb::test
