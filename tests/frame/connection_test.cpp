#include <sqlite3.h>

#include "database/fold.h"
#include "database/transaction.h"
#include "platform/files.h"
#include "platform/text.h"
#include "product/registry.h"
#include "support/child_process.h"
#include "support/host_test.h"
#include "support/import_patch.h"
#include "support/user.h"

namespace vtdb::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class ConnectionTest : public HostTest {
 protected:
  int LivingRoomId() { return API(VTDB_GetIDFromTable)(0, 1, L"\\PARTS\\01LIVING\\"); }

  std::optional<std::wstring> LastUpdate() const {
    return ReadRegKeyString(HKEY_CURRENT_USER, site.product_key(), kEnvironmentKey,
                            kCloudUpdateDateTime);
  }

  // Connects, and returns what the message box said.
  std::wstring FailToConnect(const std::wstring& screenshot) {
    std::wstring said;
    const User user([&](User& user) {
      const Window box = user.NextDialog();
      said = box.Title() + L": " + box.Message();
      box.Screenshot(screenshot);
      box.Click(IDOK);
    });
    EXPECT_EQ(API(VTDB_ConnectDB)(), 0);
    EXPECT_FALSE(FileExists(site.catalog_path()));
    EXPECT_EQ(LastUpdate(), std::nullopt);
    return said;
  }
};

TEST_F(ConnectionTest, TheFirstRequestRestoresAMissingCatalogue) {
  // The lost catalogue leaves a journal behind, which must not reach the new one.
  std::string journal;
  {
    const Connection keeps_the_journal(site.catalog_path());
    site.Execute("DELETE FROM FolderTable1");
    journal = ReadFileText(site.catalog_path() + L"-wal");
  }
  RemoveTree(site.catalog_path());
  WriteFileText(site.catalog_path() + L"-wal", journal);
  SetFileAttributesW(site.template_path().c_str(), FILE_ATTRIBUTE_READONLY);

  const User expects_no_dialog;
  dll.Init(site);
  EXPECT_FALSE(PathExists(site.catalog_path()));
  EXPECT_THAT(site.LogLines(), ElementsAre("Open error! CVTDB_Lib::DbOpen",
                                           StartsWith("0: Number: 0000000e the file cannot be"),
                                           StartsWith("Code: 0000000e (")));

  EXPECT_EQ(LivingRoomId(), 1);
  EXPECT_FALSE(GetFileAttributesW(site.catalog_path().c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_THAT(ToUtf8(LastUpdate().value()),
              testing::AnyOf(StartsWith("1970/01/01 "), StartsWith("1969/12/31 ")));
}

TEST_F(ConnectionTest, ARestoreThatFailsTellsTheUserWhy) {
  RemoveTree(site.catalog_path());
  dll.Init(site);
  const std::wstring path = site.catalog_path();
  const std::wstring cannot_open =
      L"Error: Cannot open database [" + path + L"].\r\n\r\nPlease reinstall.";
  const std::wstring restore_failed =
      L"Error: Failed in the restoration of the database.\r\n\r\nPlease reinstall.";
  const ResourceLanguage english(kEnglish);

  CreateFolders(path + L"~New");  // the copy cannot be made
  EXPECT_EQ(FailToConnect(L"restore_failed_en"), restore_failed);

  // An owner that is gone must not take the message with it.
  const HWND owner =
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  API(VTDB_SetParent)(owner);
  DestroyWindow(owner);

  RemoveTree(site.template_path());
  site.ClearLog();
  EXPECT_EQ(FailToConnect(L"no_template_en"), cannot_open);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::DB_Init error", ToUtf8(path), _));

  RegDeleteTreeW(HKEY_LOCAL_MACHINE, (site.product_key() + L"\\Directories").c_str());
  const ResourceLanguage japanese(kJapanese);
  EXPECT_THAT(ToUtf8(FailToConnect(L"no_template_ja")), StartsWith("エラー: データベース[C:\\"));

  RegDeleteTreeW(HKEY_LOCAL_MACHINE, site.product_key().c_str());
  EXPECT_THAT(ToUtf8(FailToConnect(L"restore_failed_ja")), HasSubstr("復旧に失敗しました"));
}

// Another process puts a catalogue of its own in place while this one restores the template, just
// before the restored file would take that name.
std::wstring other_catalogue;
BOOL WINAPI MoveAfterAnotherProcess(const wchar_t* from, const wchar_t* to, DWORD flags) {
  CopyFileW(other_catalogue.c_str(), to, TRUE);
  return MoveFileExW(from, to, flags);
}

// With the date of its last update, or with none yet.
class FailedRestoreTest : public ConnectionTest,
                          public testing::WithParamInterface<std::optional<std::wstring>> {};

TEST_P(FailedRestoreTest, ARestoreThatCannotPutItsFileInPlaceKeepsTheUpdateDate) {
  const std::wstring path = site.catalog_path();
  other_catalogue = site.root() + L"\\other.mdb";
  site.Execute("UPDATE FolderTable1 SET FOLDER1_ID = 42 WHERE FOLDER1_ID = 1");
  ASSERT_TRUE(MoveFileW(path.c_str(), other_catalogue.c_str()));
  const std::optional<std::wstring> last_update = GetParam();
  if (last_update) {
    WriteRegKeyString(HKEY_CURRENT_USER, site.product_key(), kEnvironmentKey, kCloudUpdateDateTime,
                      *last_update);
  }
  dll.Init(site);
  const ImportPatch move = PATCH_IMPORT(MoveFileExW, MoveAfterAnotherProcess);

  const ResourceLanguage english(kEnglish);
  std::wstring said;
  const User user([&](User& user) {
    const Window box = user.NextDialog();
    said = box.Message();
    box.Click(IDOK);
  });
  EXPECT_EQ(API(VTDB_ConnectDB)(), 1);
  EXPECT_THAT(said, StartsWith(L"Failed in the restoration of the database."));
  EXPECT_EQ(LivingRoomId(), 42);
  EXPECT_FALSE(PathExists(path + L"~New"));
  EXPECT_EQ(LastUpdate(), last_update);
}

INSTANTIATE_TEST_SUITE_P(Dates, FailedRestoreTest,
                         testing::Values(std::wstring(L"2026/12/01 09:30:00"), std::nullopt));

TEST_F(ConnectionTest, AnExistingFileIsOpenedAsItIsWhateverItsName) {
  site.Execute("UPDATE FolderTable1 SET FOLDER1_ID = 42 WHERE FOLDER1_ID = 1");
  const std::wstring path = site.root() + L"\\カタログ.db";
  ASSERT_TRUE(MoveFileW(site.catalog_path().c_str(), path.c_str()));

  API(VTDB_Init)("100", path.c_str(), nullptr);
  EXPECT_EQ(API(VTDB_ConnectDB)(), 1);
  EXPECT_EQ(API(VTDB_ConnectDB)(), 1);
  EXPECT_EQ(LivingRoomId(), 42);
  EXPECT_THAT(site.LogLines(), IsEmpty());

  EXPECT_FALSE(DeleteFileW(path.c_str()));
  API(VTDB_DbClose)();
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST_F(ConnectionTest, AFileThatIsNoCatalogueIsRefusedAndLeftAlone) {
  const std::string good = ReadFileText(site.catalog_path());
  const struct {
    std::string content;
    const char* reason;
  } cases[] = {
      {"", "it is empty"},
      {std::string("\0\1\0\0Standard Jet DB", 19) + std::string(4000, '\0'), "Jet format"},
      {"short", "damaged"},
      {std::string(good).replace(68, 4, "ELSE"), "another kind"},
      {good.substr(0, good.size() / 2), "malformed"},
      {std::string(good).replace(100, 3000, 3000, '\xFF'), "malformed"},
  };
  const User expects_no_dialog;
  dll.Init(site);
  for (const auto& [content, reason] : cases) {
    SCOPED_TRACE(reason);
    WriteFileText(site.catalog_path(), content);
    site.ClearLog();
    EXPECT_EQ(LivingRoomId(), 0);
    EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::DB_Init error", _, HasSubstr(reason)));
    EXPECT_EQ(API(VTDB_CompactDatabase)(), 0);
    EXPECT_TRUE(ReadFileText(site.catalog_path()) == content);
  }
}

TEST_F(ConnectionTest, APathThatNamesNoFileFailsQuietly) {
  const User expects_no_dialog;
  const std::wstring too_long = site.root() + L"\\" + std::wstring(2000, L'x') + L".mdb";
  for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L"", too_long.c_str()}) {
    API(VTDB_Init)(nullptr, path, nullptr);
    EXPECT_EQ(API(VTDB_ConnectDB)(), 0);
    EXPECT_EQ(API(VTDB_CompactDatabase)(), 0);
    API(VTDB_Terminate)();
  }
}

CHILD_ROLE(RestoreAndWrite) {
  const Site site;
  Dll dll;
  dll.Init(site);
  Signal(L"ready" + argument).Set();
  Signal(L"go").Wait();
  if (!API(VTDB_ConnectDB)()) return 1;
  site.Execute("INSERT INTO MakerTable (MAKER_ID) VALUES (" + ToUtf8(argument) + ")");
  return 0;
}

TEST_F(ConnectionTest, TwoProcessesMayRestoreAtOnce) {
  RemoveTree(site.catalog_path());
  const Signal ready1(L"ready1"), ready2(L"ready2"), go(L"go");
  const ChildProcess first(L"RestoreAndWrite", L"1"), second(L"RestoreAndWrite", L"2");
  ready1.Wait();
  ready2.Wait();
  go.Set();
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_THAT(site.Query("SELECT MAKER_ID FROM MakerTable ORDER BY 1"), ElementsAre("1", "2"));
}

// Holds the write lock of the catalogue until it is told to let go. It opens the file as another
// program of the suite would that knows no fold, so that it rebuilds nothing.
CHILD_ROLE(HoldTheWriteLock) {
  const Site site;
  sqlite3* db = nullptr;
  if (sqlite3_open16(site.catalog_path().c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return 1;
  }
  Signal(L"locked").Set();
  Signal(L"release").Wait();
  sqlite3_close_v2(db);
  return 0;
}

// A catalogue of fold version 2 in which the level-2 folder 77 is named with ẞ, which version 3
// first takes for ß, and holds a file in its level-4 folder 42. The library first opens it while
// another process holds the write lock, so its connection falls back to the fold of version 2;
// then the other process lets go.
class OlderFoldTest : public ConnectionTest {
 protected:
  static constexpr int kFolderId = 77;

  void SetUp() override {
    MakeCatalogueOfFold2();
    const ChildProcess holder(L"HoldTheWriteLock");
    Signal(L"locked").Wait();
    dll.Init(site);
    EXPECT_EQ(FolderIdOf(L"STRAẞE"), kFolderId);
    EXPECT_EQ(FolderIdOf(L"straße"), -1) << "compares by the fold of version 2";
    Signal(L"release").Set();
    ASSERT_EQ(holder.Wait(), 0);
    EXPECT_EQ(UserVersion(), 2);
    site.ClearLog();
  }

  void MakeCatalogueOfFold2() {
    site.CreateOfficePaletteTables();
    site.Execute(
        "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 77, 'STRAẞE');"
        "INSERT INTO FolderTable3 VALUES (5, 'HALL', '', 'Hall', 0, 77, 1, 0);"
        "INSERT INTO FolderTable4 VALUES (42, 'G', '', 'g', 0, 5, 77, 1, 0);"
        "INSERT INTO MainTable (FILE_ID, KIND, FOLDER1_ID, FOLDER2_ID, FOLDER3_ID, FILE_EXIST, "
        "ORIGINAL) VALUES (1, 0, 1, 77, 5, 1, 'a.v3d');"
        "INSERT INTO MainTable2 VALUES (1, 42);"
        "INSERT INTO FileTable (FILE_ID) VALUES (1);"
        "PRAGMA user_version = 2");
  }

  int FolderIdOf(const wchar_t* name) { return API(VTDB_GetIDFromTable)(0, 2, name); }

  // The level-4 folder of the file, which the library looks up on its open connection as it is.
  int Folder4IdOf(const wchar_t* folder2_name) {
    const std::wstring path =
        site.data_folder() + L"\\Parts\\01Living\\" + folder2_name + L"\\hall\\g\\a.v3d";
    int folder4_id = -1;
    wchar_t name[10] = L"";
    return API(VTDB_GetFolder4)(path.c_str(), 0, &folder4_id, name, 10) ? folder4_id : 0;
  }

  // Read without a Connection, which would rebuild the indexes itself.
  int UserVersion() const {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    int version = -1;
    if (sqlite3_open16(site.catalog_path().c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      version = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return version;
  }
};

TEST_F(OlderFoldTest, TheConnectionRebuildsTheIndexesWhenItNextWrites) {
  const std::wstring part = site.data_folder() + L"\\Parts\\01Living\\Gate\\a.v3d";
  EXPECT_EQ(API(VTDB_AddFolder)(part.c_str()), 1);
  EXPECT_EQ(UserVersion(), kFoldVersion);
  EXPECT_EQ(FolderIdOf(L"straße"), kFolderId);
  EXPECT_EQ(FolderIdOf(L"GATE"), kFolderId + 1);
  EXPECT_THAT(site.LogLines(), testing::Not(testing::Contains(HasSubstr("error"))));
}

TEST_F(OlderFoldTest, TheConnectionComparesByTheNewFoldOnceAnotherHasRebuilt) {
  EXPECT_EQ(Folder4IdOf(L"STRAẞE"), 42);
  EXPECT_EQ(Folder4IdOf(L"straße"), 0) << "compares by the fold of version 2";
  { const Connection rebuilds(site.catalog_path()); }
  ASSERT_EQ(UserVersion(), kFoldVersion);
  EXPECT_EQ(Folder4IdOf(L"straße"), 42);
  EXPECT_EQ(FolderIdOf(L"straße"), kFolderId);
  EXPECT_EQ(FolderIdOf(L"STRAẞE"), kFolderId);
}

// SQLite sleeps between its tries for a lock. Here it does not, and each of its waits is counted.
std::atomic<int> lock_waits = 0;
void WINAPI CountLockWait(DWORD) { ++lock_waits; }

// The catalogue of fold 2 again, this time with the other process holding the write lock
// throughout.
class ReadBesideAWriterTest : public OlderFoldTest {
 protected:
  void SetUp() override { MakeCatalogueOfFold2(); }
};

TEST_F(ReadBesideAWriterTest, NeitherTheInitialisationNorASelectionWaitsForTheRebuild) {
  const ChildProcess holder(L"HoldTheWriteLock");
  Signal(L"locked").Wait();
  API(VTDB_Terminate)();  // loads the DLL, so that the initialisation's waits are counted too
  lock_waits = 0;
  const ImportPatch sleep = PATCH_IMPORT(Sleep, CountLockWait);
  dll.Init(site);
  // The first selection closes the library's connection, so the second opens it again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int folder2_id = kFolderId;
    ASSERT_EQ(API(VTDB_SelectDB2)(0, nullptr, 0, &folder2_id, 1, nullptr, 0, nullptr, 0, nullptr, 0,
                                  nullptr, 0, 0, 0),
              1);
    wchar_t name[MAX_PATH] = L"";
    EXPECT_EQ(API(VTDB_GetAt)(0, nullptr, name, nullptr, nullptr), 1);
    EXPECT_STREQ(name, L"a.v3d");
    EXPECT_EQ(FolderIdOf(L"straße"), -1) << "compares by the fold of version 2";
  }
  EXPECT_EQ(lock_waits, 0);
  Signal(L"release").Set();
  ASSERT_EQ(holder.Wait(), 0);
  EXPECT_EQ(UserVersion(), 2);
}

}  // namespace
}  // namespace vtdb::test
