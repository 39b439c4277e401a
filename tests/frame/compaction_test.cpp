#include "database/fold.h"
#include "database/statement.h"
#include "database/transaction.h"
#include "platform/files.h"
#include "platform/format.h"
#include "support/child_process.h"
#include "support/host_test.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CompactionTest : public HostTest {
 protected:
  CompactionTest() {
    site.Execute(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
        INSERT INTO MainTable (FILE_ID, ORIGINAL, THUMBNAIL)
            SELECT i, 'ｿﾌｧ' || i, randomblob(4000) FROM n;
        DELETE FROM MainTable WHERE FILE_ID > 100;)");
    dll.Init(site);
  }

  std::uint64_t CatalogSize() const { return ReadableFile::Open(site.catalog_path())->size(); }

  void ExpectSoundCatalog(const char* row_count) const {
    EXPECT_THAT(site.Query("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_THAT(site.Query("PRAGMA journal_mode"), ElementsAre("wal"));
    EXPECT_THAT(site.Query("SELECT count(*) FROM MainTable"), ElementsAre(row_count));
    EXPECT_FALSE(PathExists(temporary_path));
  }

  const std::wstring temporary_path = site.catalog_path() + L"~Temp";
};

TEST_F(CompactionTest, FreesTheUnusedSpace) {
  WriteFileText(temporary_path, "left by an earlier run");
  SetFileAttributesW(temporary_path.c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY);
  const std::uint64_t before = CatalogSize();

  EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);
  EXPECT_LT(CatalogSize(), before / 2);
  EXPECT_FALSE(GetFileAttributesW(site.catalog_path().c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_THAT(site.LogLines(), IsEmpty());
  ExpectSoundCatalog("100");
}

// The write-back then brings the indexes of the current fold, which its own connection must not
// take for a change that another process made meanwhile.
TEST_F(CompactionTest, AReadOnlyCatalogueOfAnOlderFoldIsCompactedAtTheFirstCall) {
  site.Execute("PRAGMA user_version = 0");
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY);

  EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);
  EXPECT_THAT(site.LogLines(), IsEmpty());
  EXPECT_THAT(site.Query("PRAGMA user_version"), ElementsAre(Format("%d", kFoldVersion)));
  ExpectSoundCatalog("100");
}

// Holds the write lock, so that the compaction cannot end before this process has had its turn.
CHILD_ROLE(Interfere) {
  const Site site;
  Dll dll;
  dll.Init(site);
  Connection connection(site.catalog_path());
  Transaction transaction(connection);
  Execute(connection, "INSERT INTO MainTable (FILE_ID) VALUES (5000)");
  Signal(L"locked").Set();
  if (!WaitUntil([&] { return PathExists(site.catalog_path() + L"~Temp"); })) return 1;

  if (argument == L"commit") {
    transaction.Commit();
    return 0;
  }
  return API(VTDB_ConnectDB)() == 1 && !PathExists(site.catalog_path() + L"~Temp") ? 0 : 2;
}

TEST_F(CompactionTest, AConnectInAnotherProcessCancelsIt) {
  const std::string before = ReadFileText(site.catalog_path());
  const Signal locked(L"locked");
  const ChildProcess other(L"Interfere", L"connect");
  locked.Wait();
  // Only a compaction that ends may leave the catalogue writable.
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY);

  EXPECT_EQ(API(VTDB_CompactDatabase)(), 0);
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_THAT(site.LogLines(), IsEmpty());  // giving up on the lock would have been logged
  EXPECT_TRUE(ReadFileText(site.catalog_path()) == before);
  EXPECT_TRUE(GetFileAttributesW(site.catalog_path().c_str()) & FILE_ATTRIBUTE_READONLY);
  ExpectSoundCatalog("100");
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CompactionTest, AWriteThatAnotherProcessCommitsMeanwhileIsKept) {
  const Signal locked(L"locked");
  const ChildProcess other(L"Interfere", L"commit");
  locked.Wait();

  API(VTDB_CompactDatabase)();
  EXPECT_EQ(other.Wait(), 0);
  ExpectSoundCatalog("101");
}

TEST_F(CompactionTest, TheHostMayTerminateTheLibraryFromAMessageMeanwhile) {
  static decltype(&VTDB_Terminate) terminate;
  terminate = API(VTDB_Terminate);
  const HWND window =
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  const WNDPROC procedure = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) WINAPI {
    if (message == WM_USER) terminate();
    return DefWindowProcW(window, message, wparam, lparam);
  };
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  PostMessageW(window, WM_USER, 0, 0);

  EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);
  EXPECT_EQ(API(VTDB_ConnectDB)(), 0);
  DestroyWindow(window);
  ExpectSoundCatalog("100");
}

}  // namespace
}  // namespace vtdb::test
