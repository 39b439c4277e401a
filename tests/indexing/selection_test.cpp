// What was indexed, as a host then finds it.

#include "indexing_test.h"

namespace vtdb::test {
namespace {

constexpr int kColorSlot = 2;
constexpr int kWordsSlot = 5;

// Fills the index with a red sofa, a white bed and a brown oak texture by walking their files.
// Only the maker is inserted by hand, so a name, width or colour that a selection gives was read
// from a file.
class IndexedSelectionTest : public IndexingTest {
 protected:
  IndexedSelectionTest() {
    site.Execute("INSERT INTO MakerTable (MAKER_ID, JP, EN) VALUES (5, '山田家具', 'Yamada')");
    dll.Init(site, kJapanese);
    Register(Write(sofa, Furniture(L"ソファ", 1800, kRedRgb)));
    Register(Write(Living(L"Bed\\bed.v3d"), Furniture(L"ベッド", 1000, kWhiteRgb)));
    Register(Write(Texture(L"Wood\\oak.vtb"),
                   MaterialFile(TextureBmp(kBrownRgb), {WideEntry(L"名称U", L"オーク")})));
    EXPECT_EQ(WalkLiving(), 1);
    EXPECT_EQ(API(VTDB_AddFiles)(1, 1, 7), 1);
  }

  // The colour goes into the picture alone, so a colour filter that finds the part has worked from
  // its picture.
  static Bytes Furniture(const std::wstring& name, float width, std::uint32_t rgb) {
    const Chunk texts = Block621({.name = name, .style = L"モダン", .maker = L"山田家具"});
    return PartFile({width, 800, 700, {texts}, PartPng(rgb)});
  }

  // The rows as "path|name|width|maker|style".
  Rows Select(int kind = 0) {
    // The maps are reloaded first, so that rows changed since the last load reach the selection.
    API(VTDB_ReloadMap)();
    const int count = API(VTDB_SelectDB2)(kind, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                          nullptr, 0, nullptr, 0, 0, 0);
    Rows rows;
    for (int row = 0; row < count; ++row) {
      wchar_t file[MAX_PATH], folder[MAX_PATH], maker[96], name[96], width[96], style[80] = L"";
      EXPECT_EQ(API(VTDB_GetAt)(row, nullptr, file, folder, nullptr), 1);
      EXPECT_EQ(
          API(VTDB_GetAttr)(row, nullptr, maker, nullptr, name, nullptr, nullptr, nullptr, nullptr,
                            width, nullptr, nullptr, nullptr, nullptr, nullptr, style, nullptr, 0),
          1);
      EXPECT_NE(API(VTDB_GetThumbnail)(row), nullptr);
      rows.push_back(ToUtf8(Format(L"%s%s|%s|%s|%s|%s", folder, file, name, width, maker, style)));
    }
    return rows;
  }

  bool IsAbsent(int row) {
    // Starting at -1 makes a flag that was not written count as absent.
    int absent = -1;
    EXPECT_EQ(API(VTDB_GetAt)(row, &absent, nullptr, nullptr, nullptr), 1);
    return absent != 0;
  }

  // Member initialisers run before the constructor body, which can therefore use sofa although it
  // is declared further down.
  const std::wstring sofa = Living(L"Sofa\\Wide\\sofa.v3d");
  // Folders come back in the capitals of the tables, the file name as it is on disk.
  const std::string sofa_row =
      "\\PARTS\\01LIVING\\SOFA\\WIDE\\sofa.v3d|ソファ|1800|山田家具|モダン";
  const std::string bed_row = "\\PARTS\\01LIVING\\BED\\bed.v3d|ベッド|1000|山田家具|モダン";
};

TEST_F(IndexedSelectionTest, FilesAreFoundByWhatTheyTell) {
  EXPECT_THAT(Select(), UnorderedElementsAre(sofa_row, bed_row));
  // The word in hiragana must find the bed, whose name is in katakana.
  API(VTDB_SetFilter)(kWordsSlot, L"べっど");
  EXPECT_THAT(Select(), ElementsAre(bed_row));

  // Filters last from one selection to the next; the words, left in place, would keep the sofa
  // out.
  API(VTDB_ResetFilter)();
  API(VTDB_SetFilterByID)(kColorSlot, 7);
  EXPECT_THAT(Select(), ElementsAre(sofa_row));
  API(VTDB_SetFilterByID)(kColorSlot, 1);
  EXPECT_THAT(Select(1), ElementsAre(testing::StartsWith("\\TEXTURE\\WOOD\\oak.vtb|オーク|0|")));
}

TEST_F(IndexedSelectionTest, TheSelectionFollowsEveryChange) {
  // This selection stays current until the next Select, and the calls in between must change its
  // rows in place.
  Select();
  const int row = API(VTDB_GetIndex)(sofa.c_str());
  ASSERT_GE(row, 0);
  // The modes go in as numbers here: 4 for deleted, 3 for added and 0 for moved.
  EXPECT_EQ(API(VTDB_UpdateIndex)(4, sofa.c_str(), nullptr, nullptr, row, -1), 1);
  EXPECT_TRUE(IsAbsent(row));
  // With two rows, 1 - row is the bed, given as the source; adding a file must not mark a source
  // row absent.
  EXPECT_EQ(API(VTDB_UpdateIndex)(3, nullptr, sofa.c_str(), nullptr, 1 - row, row), 1);
  EXPECT_FALSE(IsAbsent(row) || IsAbsent(1 - row));

  const std::wstring moved = Living(L"Bed\\couch.v3d");
  ASSERT_TRUE(MoveFileW(sofa.c_str(), moved.c_str()));
  // Row 99 is beyond the two rows of the selection and must do no harm, while the source row is
  // still marked.
  EXPECT_EQ(API(VTDB_UpdateIndex)(0, sofa.c_str(), moved.c_str(), nullptr, row, 99), 1);
  EXPECT_TRUE(IsAbsent(row));
  EXPECT_THAT(Select(),
              UnorderedElementsAre(
                  bed_row, "\\PARTS\\01LIVING\\BED\\couch.v3d|ソファ|1800|山田家具|モダン"));

  Write(moved, Furniture(L"寝椅子", 1600, kBlueRgb));
  RemoveTree(Living(L"Bed\\bed.v3d"));
  RemoveTree(Living(L"Sofa"));
  // The new content of couch.v3d gives 1600 in place of 1800, and the bed, whose file is gone,
  // drops out of the selection.
  EXPECT_EQ(API(VTDB_UpdatePartsInfo)(moved.c_str()), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_EQ(API(VTDB_DeleteNonExistentPartsRecords)(), 1);
  EXPECT_EQ(API(VTDB_DeleteNonExistentFolderRecords)(), 1);
  EXPECT_EQ(API(VTDB_UpdateFolderNumber)(), 1);
  EXPECT_THAT(Select(),
              ElementsAre("\\PARTS\\01LIVING\\BED\\couch.v3d|寝椅子|1600|山田家具|モダン"));
  EXPECT_THAT(Select(1), testing::SizeIs(1));
}

using MakerFolderSelectionTest = IndexingTest;

// Files in makers' folders, below Living, each with the folder path that a selection gives its row.
// ナイキ's files may lie in NAIKI, in any letter case, alone or beside a folder of its katakana
// name.
struct MakerFile {
  // The folder in the case and script that it has on disk; path has the form that a selection
  // gives, so naiki here is NAIKI there.
  const wchar_t* below;
  const char* path;
};

// The order matters: the first entry is rewritten in the English round below and the second in the
// Japanese one.
constexpr MakerFile kMakerFiles[] = {
    {L"Sofa\\Wide\\山田家具\\a.v3d", "\\PARTS\\01LIVING\\SOFA\\WIDE\\山田家具\\a.v3d"},
    {L"Sofa\\Wide\\NAIKI\\b.v3d", "\\PARTS\\01LIVING\\SOFA\\WIDE\\NAIKI\\b.v3d"},
    {L"Sofa\\Wide\\ナイキ\\c.v3d", "\\PARTS\\01LIVING\\SOFA\\WIDE\\ナイキ\\c.v3d"},
    {L"Sofa\\Narrow\\NAIKI\\d.v3d", "\\PARTS\\01LIVING\\SOFA\\NARROW\\NAIKI\\d.v3d"},
    {L"Sofa\\Low\\naiki\\e.v3d", "\\PARTS\\01LIVING\\SOFA\\LOW\\NAIKI\\e.v3d"},
    // Two makers whose names are equal under the catalogue's fold, each in its own folder.
    {L"Sofa\\Low\\ヤマダ\\f.v3d", "\\PARTS\\01LIVING\\SOFA\\LOW\\ヤマダ\\f.v3d"},
    {L"Sofa\\Low\\ﾔﾏﾀﾞ\\g.v3d", "\\PARTS\\01LIVING\\SOFA\\LOW\\ﾔﾏﾀﾞ\\g.v3d"},
};

// A row's folder path leads to its file, whose folder has the maker's Japanese name (or NAIKI), in
// either language and through either kind of selection; and given back, it reaches the row.
TEST_F(MakerFolderSelectionTest, ARowsPathLeadsToItsFileAndBack) {
  // No English name equals a folder's name, and makers 7 and 8 share one, so a path built from
  // English names would lead to no file.
  site.Execute(
      "INSERT INTO MakerTable (MAKER_ID, JP, EN) VALUES (5, '山田家具', 'Yamada Furniture'), "
      "(6, 'ナイキ', 'Nike'), (7, 'ヤマダ', 'Yamada'), (8, 'ﾔﾏﾀﾞ', 'Yamada')");
  int width = 100;
  for (const LANGID language : {kEnglish, kJapanese}) {
    dll.Unload();
    dll.Init(site, language, kMakerFolderProduct);
    // The files are indexed once, in the English round; the Japanese round must work with the same
    // rows.
    if (language == kEnglish) {
      for (const MakerFile& file : kMakerFiles) Index(Living(file.below));
    }
    API(VTDB_ReloadMap)();
    Rows expected;
    for (const MakerFile& file : kMakerFiles) expected.push_back(file.path);
    for (const bool maps : {true, false}) {
      const int count = maps ? API(VTDB_SelectDB2)(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                   0, nullptr, 0, nullptr, 0, 0, 0)
                             : API(VTDB_SelectDB)(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                  nullptr, 0, nullptr, 0, 0, 0);
      ASSERT_EQ(count, std::size(kMakerFiles));
      Rows paths;
      for (int index = 0; index < count; ++index) {
        wchar_t name[MAX_PATH], folder[MAX_PATH];
        ASSERT_EQ(API(VTDB_GetAt)(index, nullptr, name, folder, nullptr), 1);
        paths.push_back(ToUtf8(std::wstring(folder) + name));
        // Windows ignores letter case in file names, so a path with NAIKI also reaches the folder
        // naiki.
        EXPECT_TRUE(FileExists(site.data_folder() + folder + name)) << paths.back();
        EXPECT_EQ(API(VTDB_GetIndex)((std::wstring(folder) + name).c_str()), index);
      }
      EXPECT_THAT(paths, testing::UnorderedElementsAreArray(expected)) << maps;
    }

    const MakerFile& first = kMakerFiles[language == kEnglish ? 0 : 1];
    const std::wstring file = Living(first.below);
    const std::wstring path = FromUtf8(first.path);
    const int row = API(VTDB_GetIndex)(path.c_str());
    // A new width in each round, 101 and then 102, shows that this round's rewrite reached the
    // row.
    ++width;
    Write(file, NamedPart(L"changed", static_cast<float>(width)));
    EXPECT_EQ(API(VTDB_UpdateIndex)(2, nullptr, path.c_str(), nullptr, -1, -1), 1);
    RemoveFile(file);
    // The id is 0 although the file lies in a maker's folder, so the path alone must identify the
    // row.
    const int no_level4 = 0;
    EXPECT_EQ(
        API(VTDB_UpdateIndex4)(4, path.c_str(), &no_level4, nullptr, nullptr, nullptr, row, -1), 1);
    int absent = 0;
    EXPECT_EQ(API(VTDB_GetAt)(row, &absent, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(absent, 1);
    EXPECT_THAT(site.Query(Format("SELECT FILE_EXIST, WIDTH FROM MainTable WHERE ORIGINAL = '%s'",
                                  ToUtf8(SplitPath(file).name))),
                ElementsAre(Format("0|%d", width)));
    // The file and its row are restored, or the next language would not find all the files.
    Write(file);
    EXPECT_EQ(API(VTDB_UpdateIndex)(3, nullptr, path.c_str(), nullptr, -1, -1), 1);
  }
}

}  // namespace
}  // namespace vtdb::test
