/*
 * Writes part and material files to disk, hands them to the library and compares its return
 * values, log lines and catalogue rows with what is expected. The usual path is to seed tables,
 * load the DLL with dll.Init, write a file, register its folders and add it. Files then shows the
 * row with the file's place and measures, and Infos the texts read from its blocks. Add gives 1
 * for a file that is accepted or already indexed, 0 for one that is refused, and -1 when the path
 * is null or the file cannot be reached.
 */
#include <cmath>

#include "indexing_test.h"

namespace vtdb::test {
namespace {

class AddFileTest : public IndexingTest {
 protected:
  // These ids come back in the MAKER_ID and SERIES_ID columns expected below, so changing one here
  // breaks the literal rows.
  AddFileTest() {
    site.Execute(
        "INSERT INTO MakerTable (MAKER_ID, JP) VALUES (5, '山田家具'), (6, 'ナイキ');"
        "INSERT INTO SeriesTable (SERIES_ID, JP) VALUES (8, '北欧')");
  }

  Rows Infos(std::string_view columns) {
    return site.Query(Format("SELECT %s FROM InfoTable ORDER BY FILE_ID", columns));
  }

  // The last two lines that refusing the file has logged.
  Rows Refusal(const std::wstring& path) {
    // Needs at least two lines in the log. A refusal ends with the error line followed by the
    // folder, name or path it concerns.
    EXPECT_EQ(Add(path), 0) << ToUtf8(path);
    const Rows lines = site.LogLines();
    return {lines.end() - 2, lines.end()};
  }
};

TEST_F(AddFileTest, APartsRowsComeFromItsFileAndItsPlace) {
  dll.Init(site, kJapanese);
  const Bytes png = PartPng(kRedRgb);
  // The left-hand file is written but never added, so the one row expected below belongs to the R
  // file. The apostrophe checks that a quote in a name survives the SQL.
  Write(Living(L"Sofa\\Wide\\Kid's L.v3d"));
  // The measures lose their fractions: 899.9 becomes 899 and -0.5 becomes 0. Texts come from the
  // 621 block although a 321 block precedes it, and the maker finds id 5 although it is registered
  // without 株式会社.
  const std::wstring path = Register(
      Write(Living(L"Sofa\\Wide\\Kid's R.V3D"),
            PartFile({899.9f,
                      450,
                      -0.5f,
                      {Block321({.name = L"ignored"}), Block621({.series = L"北欧",
                                                                 .name = L"ソファ",
                                                                 .color = L"赤",
                                                                 .features = L"丈夫",
                                                                 .material = L"革",
                                                                 .style = L"ﾓﾀﾞﾝ",
                                                                 .maker = L"株式会社山田家具",
                                                                 .model = L"S-1",
                                                                 .price = L"98000",
                                                                 .remark = L"備考"})},
                      png})));
  SetWriteTime(path);
  // The log is compared as a whole further down, so the lines of the set-up must go first.
  site.ClearLog();

  EXPECT_EQ(Add(path), 1);
  // Adding again succeeds without a second row; only the log differs, with 既存パーツ in place of
  // 追加対象!.
  EXPECT_EQ(Add(path), 1);
  EXPECT_THAT(Files("*"), ElementsAre(Format(
                              "1|0|1|1|1000|0|2|7|5|8|899|450|0|0|1|1|43831.500000|43831.500000||"
                              "Kid's R.V3D|<%d bytes>",
                              png.size())));
  EXPECT_THAT(site.Query("SELECT * FROM FileTable"), ElementsAre("1|Kid's R|Kid's R|NULL"));
  // The file holds each text once, and the row repeats it for both languages.
  EXPECT_THAT(Infos("*"),
              ElementsAre("1|ソファ|ソファ|S-1|S-1|98000|98000|備考|備考|赤|赤|丈夫|丈夫|革|革"));
  const std::string start = "CVTDB_Lib::AddPartsEx strFilePath[" + ToUtf8(path) + "]";
  EXPECT_THAT(site.LogLines(),
              ElementsAre(start, "Kid's R", "追加対象!", start, "Kid's R", "Kid's R 既存パーツ"));
}

TEST_F(AddFileTest, OlderPartsKeepTheirTextsInOtherBlocks) {
  Chunk second_selector = Block321({.series = L"南国", .name = L"机", .maker = L"株式会社無名"});
  second_selector.selector = -1;
  Chunk cut_record = Block101({.article = L"lost"});
  // One missing byte makes the whole record unusable, yet the block after it is still read.
  cut_record.bytes.pop_back();
  Chunk lying = Block621({.name = L"lost"});
  // The claimed size runs far past the end of the file. The block is dropped, and the one before
  // it keeps its text.
  lying.claimed_size = 0x7FFFFFF0;
  // Name and model share one string and are told apart by position: 3 characters and 45 spaces put
  // M9 at offset 48.
  const std::wstring attributes = L"旧品名" + std::wstring(45, L' ') + L"M9";

  dll.Init(site);
  int number = 0;
  for (const std::vector<Chunk>& chunks : std::vector<std::vector<Chunk>>{
           {Block101({.article = L"椅子", .model = L"C1", .price = 500}),
            Block321({.features = L"軽い", .model = L"loses"})},
           {second_selector},
           {cut_record, Block321({.name = L"kept"})},
           {TextChunk(kMakerChunk, L"無名"), TextChunk(kAttributeChunk, attributes)},
           {Block321({.name = L"kept"}), lying},
           {}}) {
    Index(Living(Format(L"Old\\%dR.v3d", ++number)), PartFile({1e30f, NAN, 1, chunks}));
  }
  // Six files give five rows, as the file without blocks gets none here. In the first, model C1 of
  // the 101 block wins over the 321 block's. Maker and series names that are not registered end up
  // in the special text.
  EXPECT_THAT(Infos("NAME_EN, MODEL_EN, PRICE_EN, SPECIAL_EN"),
              ElementsAre("椅子|C1|500|軽い", "机||| 株式会社無名 南国", "kept|||",
                          "旧品名|M9|| 無名", "kept|||"));
  // The file without blocks does have its row here. A width of 1e30 is held to the largest int,
  // 2147483647, and a NaN depth becomes 0. The names end in R but have no L file beside them, and
  // WINDOW_R stays 0.
  EXPECT_THAT(Files("WIDTH, DEPTH, COLOR_ID, WINDOW_R, THUMBNAIL"),
              testing::AllOf(testing::SizeIs(6), testing::Each("2147483647|0|-1|0|NULL")));
}

TEST_F(AddFileTest, AMaterialsRowsComeFromItsAttributeBlock) {
  dll.Init(site);
  const Bytes bmp = TextureBmp(kBrownRgb);
  Index(Texture(L"Wood\\oak.vtb"),
        MaterialFile(
            bmp, {WideEntry(L"名称U", L"オーク"), NarrowEntry(L"メーカー名", L"山田家具"),
                  WideEntry(L"スタイルU", L"Chic"), WideEntry(L"シリーズU", L"北欧"),
                  WideEntry(L"コメントU", L"注"), WideEntry(L"特徴U", L"艶"), PriceEntry(4800)}));
  Index(Texture(L"Wood\\ash.VTB"),
        MaterialFile(bmp, {WideEntry(L"メーカー名U", L"無名"), WideEntry(L"シリーズU", L"南国"),
                           WideEntry(L"コメントU", L"注"), WideEntry(L"備考U", L"備"),
                           WideEntry(L"特徴U", L"艶")}));
  // The oak's maker is found from a narrow entry and its series from a wide one. The ash names a
  // maker and a series that are not registered, so both ids are 0.
  EXPECT_THAT(Files("KIND, FOLDER1_ID, FOLDER3_ID, STYLE_ID, COLOR_ID, MAKER_ID, SERIES_ID"),
              ElementsAre("1|7|0|4|1|5|8", "1|7|0|0|1|0|0"));
  EXPECT_THAT(Files("length(THUMBNAIL)"), testing::Each(std::to_string(bmp.size())));
  // 備考 wins over コメント where both are present, as in the ash; the oak has only the comment, which
  // then serves as the remark. The ash's unknown maker and series names precede 艶 in the Japanese
  // text only.
  EXPECT_THAT(Infos("NAME_JP, PRICE_JP, REMARK_JP, SPECIAL_JP, SPECIAL_EN"),
              ElementsAre("オーク|4800|注|艶|艶", "|0|備|無名 南国 艶|艶"));
}

TEST_F(AddFileTest, AFileThatCannotBeReadOrPlacedLeavesNoRow) {
  dll.Init(site);
  const std::wstring good = Register(Write(Living(L"Sofa\\Wide\\a.v3d")));
  // The argument packs two numbers: "5 1" puts 5 before the message and, from error + 2, 1 after
  // it.
  const auto unregistered = [](const char* error, const char* name) {
    return Rows{Format("CVTDB_Lib::AddPartsEx error %s フォルダが無いので追加しない %s",
                       std::string(1, error[0]), error + 2),
                name};
  };
  // From here each path fails one folder level deeper than the last, with codes 5 to 8 for levels
  // 1 to 4.
  EXPECT_EQ(Refusal(Write(site.data_folder() + L"\\Parts\\09X\\Sofa\\a.v3d")),
            unregistered("5 1", "\\PARTS\\09X\\"));
  EXPECT_EQ(Refusal(Write(Living(L"Bed\\a.v3d"))), unregistered("6 3", "BED"));
  EXPECT_EQ(Refusal(Write(Living(L"Sofa\\Low\\a.v3d"))), unregistered("7 4", "LOW"));
  EXPECT_EQ(Refusal(Write(Living(L"Sofa\\Wide\\P\\a.v3d"))), unregistered("8 6", "P"));
  // The catalogue has no level-4 tables, which is no error of the lookup.
  EXPECT_THAT(site.LogLines(),
              testing::Not(Contains(testing::StartsWith("CVTDB_Lib::GetIDFromTable"))));
  // Sofa is registered by now, so the file itself is what fails: a bare bitmap is neither a part
  // nor a material, and .bmp is no accepted extension.
  for (const auto& [name, error] : {std::pair(L"b.v3d", "1 ファイルがない"),
                                    {L"b.vtb", "2 ファイルがない"},
                                    {L"b.bmp", "4 対応していない形式"}}) {
    const std::wstring path = Write(Living(Format(L"Sofa\\%s", name)), TextureBmp(kRedRgb));
    EXPECT_EQ(Refusal(path), (Rows{Format("CVTDB_Lib::AddPartsEx error %s", error), ToUtf8(path)}));
  }

  EXPECT_EQ(API(VTDB_AddPartsEx)(nullptr), -1);
  EXPECT_EQ(Add(Living(L"Sofa\\none.v3d")), -1);
  EXPECT_EQ(Add(Write(Living(L"Sofa\\" + std::wstring(230, L'x') + L".v3d"))), -1);
  {
    // The open handle alone makes the file unreachable. The block ends its life before the next
    // Add of the same file, which has to get as far as the database.
    const auto held = ReadableFile::Open(good);
    EXPECT_EQ(Add(good), -1);
  }
  Refuse("INSERT ON InfoTable");
  EXPECT_EQ(Add(good), 0);
  // The insert into InfoTable failed, so the rows for the other two tables must not remain either.
  EXPECT_THAT(site.Query("SELECT FILE_ID FROM MainTable UNION SELECT FILE_ID FROM FileTable"),
              IsEmpty());
}

TEST_F(AddFileTest, EachFileGetsOneRowWhereverItLies) {
  AddLevel4Folders();
  dll.Init(site);
  // Namesakes all. Level-3 folder Wide is registered once, under Sofa.
  std::vector<std::wstring> paths;
  // Wide under Bed still gets id 1000, the one registered under Sofa. The folder deeper is passed
  // over and its file belongs to Q, while v1.2 is not taken for a level-3 folder and leaves 0.
  for (const wchar_t* folder : {L"Sofa\\Wide\\P", L"Sofa\\Wide", L"Sofa\\Wide\\Q\\deeper", L"Sofa",
                                L"Bed", L"Bed\\Wide", L"Desk\\v1.2"}) {
    paths.push_back(Index(Living(JoinPath({folder, L"a.v3d"}))));
  }
  const Rows expected = {"1|1000", "1|1000", "1|1000", "1|0", "2|0", "2|1000", "3|0"};
  EXPECT_EQ(Files("FOLDER2_ID, FOLDER3_ID"), expected);
  EXPECT_THAT(site.Query("SELECT * FROM MainTable2"), ElementsAre("1|41", "3|42"));

  // Neither another letter case nor mode 3, kAdded in file_place_test.cpp, may produce a second
  // row.
  for (const std::wstring& path : paths) {
    EXPECT_EQ(Add(ToUpper(path)), 1);
    EXPECT_EQ(API(VTDB_UpdateIndex)(3, nullptr, path.c_str(), nullptr, -1, -1), 1);
  }
  EXPECT_EQ(WalkLiving(), 1);
  EXPECT_EQ(Files("FOLDER2_ID, FOLDER3_ID"), expected);
}

TEST_F(AddFileTest, Folder1090IsRecognisedUnderItsNameOnDisk) {
  // The seeded row already stands for the file, so a single row afterwards shows that Add
  // recognised it under the folder's other name.
  site.Execute(
      "INSERT INTO FolderTable2 (KIND, FOLDER2_ID, ORIGINAL) VALUES (0, 1090, '90ﾋﾞﾙ･ﾏﾝｼｮﾝ');"
      "INSERT INTO MainTable (FOLDER1_ID, FOLDER2_ID, ORIGINAL) VALUES (1, 1090, 'a.v3d')");
  dll.Init(site);
  EXPECT_EQ(Add(Write(Living(L"90ﾏﾝｼｮﾝ\\a.v3d"))), 1);
  EXPECT_EQ(API(VTDB_UpdateFileExistsAll)(), 1);
  EXPECT_THAT(Files("FILE_EXIST"), ElementsAre("1"));
}

TEST_F(AddFileTest, AMakersFolderNamesTheMaker) {
  dll.Init(site, kJapanese, kMakerFolderProduct);
  const Bytes part = PartFile({.chunks = {Block621({.maker = L"山田家具"})}});
  for (int round = 0; round < 2; ++round) {
    // The block names 山田家具 each time, but the folder decides: without a maker's folder the id is
    // 0, and Naiki gives 6. The second round repeats this with the rows already present.
    for (const wchar_t* maker : {L"山田家具", L"", L"Naiki"}) {
      Index(Living(JoinPath({L"Sofa\\Wide", maker, L"a.v3d"})), part);
    }
    EXPECT_EQ(WalkLiving(), 1);
    EXPECT_THAT(Files("MAKER_ID"), ElementsAre("5", "0", "6"));
  }
  EXPECT_THAT(Refusal(Write(Living(L"Sofa\\Wide\\Nobody\\a.v3d"))),
              ElementsAre("CVTDB_Lib::AddPartsEx error 8 フォルダが無いので追加しない 5 (QELEvent)",
                          "NOBODY"));
}

}  // namespace
}  // namespace vtdb::test
