#include "database/transaction.h"
#include "indexing/folder_walk.h"
#include "indexing_test.h"
#include "platform/module.h"
#include "samples/sample_model_format.h"
#include "support/child_process.h"

namespace vtdb::test {
namespace {

using WalkTest = IndexingTest;

TEST_F(WalkTest, CoversTheDiskFoldersOfOneCatalogueFolder) {
  dll.Init(site);
  Register(Write(Living(L"Sofa\\Wide\\wide.V3D")));
  Register(Write(site.data_folder() + L"\\Parts\\03Office\\Sofa\\office.v3d"));
  Register(Write(Living(L"寝具\\ベッド.v3d")));
  for (const wchar_t* name : {L"sofa.v3d", L"sofav3d", L"sofa.v3d.bak"}) {
    Write(Living(JoinPath({L"Sofa", name})));
  }
  // Wine keeps no hidden attribute on every file system, but hides names that begin with a dot.
  Write(Living(L"Sofa\\.hidden\\below.v3d"));

  EXPECT_EQ(API(VTDB_AddFiles)(0, 4, 1000), 1);
  EXPECT_THAT(site.LogLines(), Contains("CVTDB_Lib::AddPartsEx error 0"));
  EXPECT_THAT(Files(), IsEmpty());
  EXPECT_EQ(API(VTDB_AddFiles)(0, 3, 1000), 1);
  EXPECT_THAT(Files(), ElementsAre("wide.V3D"));
  EXPECT_EQ(API(VTDB_AddFiles)(0, 2, 1), 1);
  EXPECT_THAT(Files(), UnorderedElementsAre("wide.V3D", "sofa.v3d", "office.v3d"));
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(Files(), UnorderedElementsAre("wide.V3D", "sofa.v3d", "office.v3d", "ベッド.v3d"));
  EXPECT_FALSE(PathExists(site.catalog_path() + L"-wal")) << "the connection is still open";
}

TEST_F(WalkTest, FurtherKindsAreIndexedByNameOrRefused) {
  site.Execute(
      "INSERT INTO FolderTable1 (FOLDER1_ID, KIND, PATH) VALUES (7, 2, '\\TEXTURE\\'), "
      "(7, 3, '\\TEXTURE\\');"
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (2, 1, 'X'), (3, 1, 'X')");
  Write(Texture(L"X\\door.vwd"));
  Write(Texture(L"X\\wall.vwm"));
  dll.Init(site);
  for (const int kind : {2, 3}) EXPECT_EQ(API(VTDB_AddFiles)(kind, 1, 7), 1);
  EXPECT_THAT(site.LogLines(), Contains("CVTDB_Lib::AddPartsEx error 4 対応していない形式"));
  EXPECT_THAT(Files("KIND, STYLE_ID, COLOR_ID, ORIGINAL"), ElementsAre("3|10|-1|door.vwd"));
  EXPECT_THAT(site.Query("SELECT NAME_JP, NAME_EN FROM InfoTable"), ElementsAre("door|door"));
}

TEST_F(WalkTest, ABadFileCostsOnlyItself) {
  dll.Init(site);
  Bytes huge_image = PartPng(kRedRgb);
  huge_image[17] = huge_image[21] = 0x7F;
  Bytes truncated = NamedPart(L"part");
  truncated.resize(20);
  Register(Write(Living(L"Sofa\\a_truncated.v3d"), truncated));
  Write(Living(L"Sofa\\b_huge.v3d"), PartFile({.preview = huge_image}));
  const auto held = ReadableFile::Open(Write(Living(L"Sofa\\c_held.v3d")));
  Write(Living(L"Sofa\\" + std::wstring(230, L'd') + L".v3d"));
  Write(Living(L"Sofa\\Unregistered\\e.v3d"));
  Write(Living(L"Sofa\\z_good.v3d"), PartFile({.preview = PartPng(kGreenRgb)}));
  site.ClearLog();

  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(Files("ORIGINAL, COLOR_ID"), UnorderedElementsAre("b_huge.v3d|0", "z_good.v3d|5"));
  EXPECT_THAT(
      site.LogLines(),
      ElementsAre("CVTDB_Lib::AddPartsEx error 1 ファイルがない", HasSubstr("a_truncated"),
                  "CVTDB_Lib::AddPartsEx error 7 フォルダが無いので追加しない 4", "UNREGISTERED"));
}

// The thumbnails of a batch are decoded on several threads.
TEST_F(WalkTest, EachFileGetsTheColourOfItsOwnThumbnail) {
  dll.Init(site);
  constexpr std::uint32_t kColors[] = {kBrownRgb, kBlackRgb,  kWhiteRgb, kBlueRgb,
                                       kGreenRgb, kYellowRgb, kRedRgb};
  Rows expected;
  for (int number = 0; number < 30; ++number) {
    const int color = number % std::size(kColors);
    const std::wstring path = Write(Living(Format(L"Sofa\\p%02d.v3d", number)),
                                    PartFile({.preview = PartPng(kColors[color])}));
    if (number == 0) Register(path);
    expected.push_back(Format("p%02d.v3d|%d", number, color + 1));
  }
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(Files("ORIGINAL, COLOR_ID"), testing::UnorderedElementsAreArray(expected));
}

// Held while its size is asked, a part keeps what that one question gave, which is no size; held
// from the closing of its blocks on, it would never get its thumbnail, so it is not added.
TEST_F(WalkTest, AFileHeldForAMomentIsAddedAsItWasReadOrNotAtAll) {
  dll.Init(site);
  const auto part = [](int chunk_id) {
    return PartFile(
        {.width = 70, .chunks = {Block621({}), {.id = chunk_id}}, .preview = PartPng(kGreenRgb)});
  };
  EXPECT_EQ(Add(Register(Write(Living(L"Sofa\\a.v3d"), part(kHeldAfterwardsChunk)))), 0);
  EXPECT_EQ(Add(Write(Living(L"Sofa\\b.v3d"), part(kHeldAtFirstChunk))), 1);
  EXPECT_THAT(Files("ORIGINAL, WIDTH, COLOR_ID"), ElementsAre("b.v3d|0|5"));
}

TEST(CollectPartFiles, FollowsALinkUnlessItLoops) {
  const std::wstring folder = HostFolder() + L"links\\walked\\";
  ASSERT_TRUE(PathExists(folder + L"inner\\loop\\inner\\a.v3d"));
  std::vector<std::wstring> paths;
  CollectPartFiles(folder, L".v3d", paths);
  EXPECT_THAT(paths, UnorderedElementsAre(folder + L"inner\\a.v3d", folder + L"shortcut\\b.v3d"));
}

TEST_F(WalkTest, AWriteThatFailsIsReported) {
  dll.Init(site);
  for (const wchar_t* name : {L"Sofa\\a.v3d", L"Sofa\\b.v3d", L"Sofa\\c.v3d"}) {
    Register(Write(Living(name)));
  }
  Refuse("INSERT ON FileTable", "new.JP = 'b'");
  EXPECT_EQ(WalkLiving(), 0);
  EXPECT_THAT(Files(), UnorderedElementsAre("a.v3d", "c.v3d"));

  site.Execute("DROP TRIGGER refusal");
  Connection other_process(site.catalog_path());
  const Transaction holds_the_lock(other_process);
  site.ClearLog();
  EXPECT_EQ(WalkLiving(), 0);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::AddFiles error", HasSubstr("locked"), _));
}

TEST_F(WalkTest, AReadOnlyCatalogueFailsEveryChange) {
  dll.Init(site);
  const std::wstring indexed = Index(Living(L"Sofa\\a.v3d"));
  Index(Living(L"Sofa\\Wide\\gone.v3d"));
  RemoveTree(Living(L"Sofa\\Wide"));
  const std::wstring fresh = Write(Living(L"Sofa\\b.v3d"));
  API(VTDB_DisconnectDB)();
  SetFileAttributesW(site.catalog_path().c_str(), FILE_ATTRIBUTE_READONLY);

  EXPECT_EQ(API(VTDB_AddFolder)(Living(L"Bed\\a.v3d").c_str()), 0);
  EXPECT_EQ(Add(fresh), 0);
  EXPECT_EQ(WalkLiving(), 0);
  EXPECT_EQ(API(VTDB_UpdateIndex)(4, indexed.c_str(), nullptr, nullptr, -1, -1), 0);
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(indexed.c_str()), 0);
  EXPECT_EQ(API(VTDB_UpdateFileExists)(0, 1, 1), 0);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 0);
  EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 0);
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 0);
  EXPECT_EQ(API(VTDB_UpdateFolderNumber)(), 0);
}

constexpr int kRacingFolders = 10;

std::wstring RacingFile(const Site& site, int number) {
  return Format(L"%s\\Parts\\01Living\\G%d\\S%d\\%d.v3d", site.data_folder(),
                number % kRacingFolders, number % kRacingFolders, number);
}

CHILD_ROLE(RegisterAndWalk) {
  const Site site;
  Dll dll;
  dll.Init(site);
  Signal(L"ready" + argument).Set();
  Signal(L"go").Wait();
  for (int number = 0; number < kRacingFolders; ++number) {
    if (API(VTDB_AddFolder)(RacingFile(site, number).c_str()) != 1) return 1;
  }
  return API(VTDB_AddFiles)(0, 1, 1) == 1 ? 0 : 2;
}

TEST_F(WalkTest, TwoProcessesMakeNoRowTwice) {
  constexpr int kFiles = 230;  // more than two batches
  for (int number = 0; number < kFiles; ++number) Write(RacingFile(site, number));
  const Signal ready[] = {Signal(L"ready0"), Signal(L"ready1")};
  const Signal go(L"go");
  const ChildProcess children[] = {ChildProcess(L"RegisterAndWalk", L"0"),
                                   ChildProcess(L"RegisterAndWalk", L"1")};
  for (const Signal& signal : ready) signal.Wait();
  go.Set();
  for (const ChildProcess& child : children) EXPECT_EQ(child.Wait(), 0);

  // Each skips a file that the other has open just then.
  dll.Init(site);
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_THAT(site.Query("SELECT count(*), count(DISTINCT ORIGINAL) FROM MainTable"),
              ElementsAre("230|230"));
  EXPECT_THAT(
      site.Query("SELECT count(*) FROM FolderTable2 UNION SELECT count(*) FROM FolderTable3"),
      ElementsAre("10"));
}

}  // namespace
}  // namespace vtdb::test
