#include <random>

#include "database/statement.h"
#include "platform/files.h"
#include "platform/format.h"
#include "selection_fixture.h"
#include "support/wait.h"

namespace vtdb::test {
namespace {

constexpr int kFolders = 3;
constexpr int kRowsPerFolder = 700;

class LoaderTest : public SelectionFixture {
 protected:
  // File N lies in level-2 folder N % 3 + 1, is N wide and is named after N.
  LoaderTest() {
    site.Execute(Format(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d) "
        "INSERT INTO MainTable (FILE_ID, FOLDER1_ID, FOLDER2_ID, WIDTH, FILE_EXIST, ORIGINAL, "
        "THUMBNAIL) SELECT i, 1, i %% %d + 1, i, 1, i, zeroblob(1000) FROM n;"
        "INSERT INTO FileTable (FILE_ID, EN) SELECT FILE_ID, 'name ' || FILE_ID FROM MainTable;"
        "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) "
        "SELECT DISTINCT 0, FOLDER2_ID, FOLDER2_ID FROM MainTable",
        kFolders * kRowsPerFolder, kFolders));
    dll.Init(site);
  }
};

TEST_F(LoaderTest, AThousandSelectionsInterruptEachOther) {
  std::mt19937 random(11);
  for (int round = 0; round < 1000; ++round) {
    const int folder = random() % kFolders;
    ASSERT_EQ(Select({.via = static_cast<Via>(random() % 3), .in2 = {folder + 1}, .sort = 3}),
              kRowsPerFolder)
        << "round " << round;
    if (round % 20 == 0) API(VTDB_ReloadMap)();
    for (int reads = random() % 3; reads > 0; --reads) {
      const int index = random() % (round % 10 == 0 ? kRowsPerFolder : 20);
      const int id = (kRowsPerFolder - 1 - index) * kFolders + folder;
      wchar_t file[MAX_PATH], path[MAX_PATH], name[MAX_PATH];
      ASSERT_EQ(API(VTDB_GetAt)(index, nullptr, file, path, name), 1);
      ASSERT_EQ(Format(L"%s%s %s", path, file, name),
                Format(L"\\PARTS\\01LIVING\\%d\\%d name %d", folder + 1, id, id));
    }
  }
}

TEST_F(LoaderTest, AWriteWhileRowsLoadSucceedsAndIsNotSeen) {
  Connection writer(site.catalog_path());
  Statement destroy(writer, "DELETE FROM MainTable");
  const int count = Select({.sort = 3});
  EXPECT_EQ(destroy.Run(), count);
  EXPECT_EQ(PathAt(count - 1), "\\PARTS\\01LIVING\\1\\0");
  EXPECT_EQ(Select(), 0);
}

TEST_F(LoaderTest, ALoaderLetsGoOfTheCatalogue) {
  ASSERT_GT(Select(), 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadableFile::Open(site.catalog_path(), /*share=*/0); }));
  ASSERT_GT(Select(), 0);
  EXPECT_EQ(API(VTDB_CompactDatabase)(), 1);

  // A whole result of this size is freed by a thread, which must be gone as well.
  ASSERT_NE(PathAt(Select() - 1), "no row");
  ASSERT_GT(Select(), 0);
  dll.Unload();
  EXPECT_EQ(GetModuleHandleW(L"vtdb_lib.dll"), nullptr);
  EXPECT_TRUE(ReadableFile::Open(site.catalog_path(), /*share=*/0));
}

}  // namespace
}  // namespace vtdb::test
