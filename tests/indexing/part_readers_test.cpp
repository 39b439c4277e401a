/*
 * Checks the readers that take texts and sizes out of a part's data, and the formatter that writes
 * lengths. Most tests call a reader directly on bytes or strings built in memory. The side-car
 * cases also need a file on disk and a log to inspect, so they run on the DatabaseTest fixture.
 */
#include <gmock/gmock.h>

#include "indexing/extend_blocks.h"
#include "indexing/part_summary.h"
#include "indexing/side_car.h"
#include "platform/system_text.h"
#include "samples/byte_writer.h"
#include "samples/sample_files.h"
#include "support/database_test.h"

namespace vtdb::test {
namespace {

using namespace samples;
using testing::_;
using testing::ElementsAre;
using Texts = PartProperties::Texts;
using enum PartProperties::Slot;

TEST(ExtendBlocks, AStringBlockIsReadOnlyInItsVersionAndWithinItsSize) {
  Bytes block = Block621({.series = L"北欧", .name = L"ソファ", .remark = L"最後"}).bytes;
  Texts whole;
  ReadBlock621(block, whole);
  EXPECT_EQ(whole[kRemark], L"最後");

  // The remark comes last, so one missing byte costs that text alone; the series and the name
  // before it stay.
  block.pop_back();
  Texts cut;
  ReadBlock621(block, cut);
  EXPECT_EQ(cut, (Texts{L"", L"北欧", L"ソファ"}));

  Texts none;
  // The version byte alone must refuse the block: with version 1 the same shortened bytes still
  // gave two texts.
  block[0] = 2;
  ReadBlock621(block, none);
  ReadBlock621(ByteWriter().Number(1, 8).Number(0xFFFFFFFF).Text(L"lie").bytes(), none);
  EXPECT_EQ(none, Texts());
}

TEST(ExtendBlocks, ARecordIsReadInEveryFormOrNotAtAll) {
  // The lengths need ever wider counts: 3 and 254 fit in one byte, 300 needs two and 70,000 more
  // than two.
  for (const auto& [version, utf16, length] :
       {std::tuple(1, false, 3), {2, true, 254}, {3, true, 300}, {4, false, 70'000}}) {
    const std::wstring features(length, L'x');
    Bytes block = Block101({.version = version,
                            .utf16 = utf16,
                            .maker = L"山田",
                            .features = features,
                            .width = 899.6,
                            .depth = -1,
                            .price = 12000})
                      .bytes;
    Texts expected;
    expected[kMakerName] = L"山田";
    expected[kFeatures] = features;
    // Sizes are rounded to whole numbers, 899.6 to 900, and the depth of -1 leaves its slot empty.
    expected[kWidth] = L"900";
    expected[kPrice] = L"12000";
    Texts texts;
    ReadBlock101(block, FromJapanese, texts);
    EXPECT_TRUE(texts == expected) << version;

    // Unlike the string block, a record that is one byte short yields no text at all, not even the
    // fields that are still whole.
    block.pop_back();
    texts = {};
    ReadBlock101(block, FromJapanese, texts);
    EXPECT_TRUE(texts == Texts()) << version;
  }
}

TEST(ExtendBlocks, AStringLengthThatOverflowsWhenDoubledIsRefused) {
  ByteWriter block;
  // Doubling 1ull << 63 gives 2^64, which wraps to 0 in 64 bits, so a check of the doubled length
  // alone would find that it fits.
  block.Number(1, 8).Zeros(4).Number(0xFFFEFF, 3).Number(~0ull, 7).Number(1ull << 63, 8);
  block.Zeros(1).Text("\x01M").Zeros(100);
  Texts texts;
  ReadBlock101(block.bytes(), FromJapanese, texts);
  EXPECT_EQ(texts, Texts());
}

TEST(AttributeText, IsSplitByCharactersAndCutBetweenThem) {
  const std::string kanji = ToCodePage(L"表", kCodePageJapanese);
  // These are 48 characters but 49 bytes, since code page 932 stores the kanji in two; a split by
  // bytes would cut it in half.
  const std::string name = std::string(47, 'a') + kanji;
  EXPECT_THAT(SplitAttributeText(name + "M1"), ElementsAre(name, "M1", "", ""));

  std::string remark;
  for (int i = 0; i < 200; ++i) remark += kanji;
  const std::string text =
      name + " M" + std::string(46, ' ') + "980" + std::string(13, ' ') + remark;
  // Leading spaces stay and trailing ones go. The remark has 400 bytes, and the cut at 298 keeps
  // 149 whole kanji.
  EXPECT_THAT(SplitAttributeText(text), ElementsAre(name, " M", "980", remark.substr(0, 298)));
}

TEST(PartSummary, LengthsFollowTheUnit) {
  using enum LengthUnit;
  // Feet and inches are rounded to the nearest eighth of an inch before they are split: 304 mm is
  // 95.7 eighths, so 96, which is 1′.
  for (const auto& [millimetres, unit, text] : {std::tuple(900, kMillimetres, L"900"),
                                                {0, LengthUnit{9}, L"0"},
                                                {905, kCentimetres, L"90.5"},
                                                {-900, kMetres, L"-0.9"},
                                                {1, kFeetAndInches, L"0″"},
                                                {3, kFeetAndInches, L"1/8″"},
                                                {25, kFeetAndInches, L"1″"},
                                                {-38, kFeetAndInches, L"-1 1/2″"},
                                                {304, kFeetAndInches, L"1′"},
                                                {311, kFeetAndInches, L"1′1/4″"},
                                                {330, kFeetAndInches, L"1′1″"},
                                                {1000, kFeetAndInches, L"3′3 3/8″"}}) {
    EXPECT_EQ(FormatLength(millimetres, unit), text);
  }
}

using SideCarTest = DatabaseTest;

TEST_F(SideCarTest, GivesTheCloudIdOrSaysWhyNot) {
  // No code page 932 path can name this file.
  const std::wstring path = site.root() + L"\\한국é.xml";
  std::string deep;
  for (int i = 0; i < 200'000; ++i) deep += "<a>";
  // A null error means that the log must stay empty: a missing PARTS is no error, a missing
  // RE_DATA is one.
  const struct {
    std::string xml;
    const wchar_t* cloud_id;
    const char* error;
  } kCases[] = {{"<RE_DATA><X/><PARTS> 部品1</PARTS></RE_DATA>", L" 部品1", nullptr},
                {"<RE_DATA/>", L"", nullptr},
                {"<OTHER><PARTS>1</PARTS></OTHER>", L"", "ptree_bad_path"},
                {"<RE_DATA><PARTS>1", L"", "ptree_error"},
                {deep, L"", "ptree_error"}};
  for (const auto& [xml, cloud_id, error] : kCases) {
    site.ClearLog();
    WriteFileText(path, xml);
    EXPECT_EQ(GetCloudIDFromXml(path, log), cloud_id);
    if (!error) {
      EXPECT_THAT(site.LogLines(), ElementsAre());
      continue;
    }
    EXPECT_THAT(site.LogLines(),
                ElementsAre(std::string("CVTDB_Lib::GetCloudIDFromXml ") + error, _));
  }
}

}  // namespace
}  // namespace vtdb::test
