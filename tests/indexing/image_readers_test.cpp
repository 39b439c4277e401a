/*
 * Builds sample files in memory and checks what is read back from them: a thumbnail, the colour
 * class of a pixel or a whole image, and the attributes of a texture. Damaged input comes mostly
 * from overwriting one 32-bit field of a well-formed sample, which shows whether a bad field costs
 * one entry, leads to a fallback or makes the whole read fail.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "indexing/color_class.h"
#include "indexing/texture_attributes.h"
#include "indexing/thumbnail.h"
#include "platform/bitmap.h"
#include "platform/system_text.h"
#include "samples/byte_writer.h"
#include "samples/sample_files.h"

namespace vtdb::test {
namespace {

using namespace samples;

// Takes the bytes by value, so the caller's sample stays intact for the next case. at() checks
// only the first of the four bytes written, so offset must be at most size - 4.
Bytes Patched(Bytes bytes, size_t offset, std::uint32_t value) {
  std::memcpy(&bytes.at(offset), &value, sizeof value);
  return bytes;
}

Bytes Thumbnail(const Bytes& file, bool is_v3d = true) {
  return ReadPartThumbnail(ByteSource::Of(file), is_v3d);
}

std::optional<TextureAttributes> Attributes(const Bytes& file) {
  return ReadTextureAttributes(ByteSource::Of(file), FromJapanese);
}

TEST(Thumbnail, IsTheAppendedPngOrElseTheLeadingBmp) {
  const Bytes png = PartPng(kRedRgb);
  const Bytes bmp = TextureBmp(kBlueRgb);
  const Bytes both = ByteWriter().Raw(bmp).Raw(PartFile({.preview = png})).bytes();
  EXPECT_EQ(Thumbnail(both), png);
  EXPECT_EQ(Thumbnail(both, /*is_v3d=*/false), bmp);

  // The file ends in a 32-bit length and a four-byte tag, so the length starts 8 bytes before the
  // end and the tag 4. With either one wrong, the PNG is passed over and the leading BMP is
  // returned.
  const size_t length_field = both.size() - 8;
  // The list mixes unsigned literals with size_t, which compiles only where both are the same
  // type, as in a 32-bit build.
  for (const size_t length : {0u, 11u, 15u, png.size() + 13, both.size() + 1, 0xFFFFFFFFu}) {
    EXPECT_EQ(Thumbnail(Patched(both, length_field, length)), bmp) << length;
  }
  EXPECT_EQ(Thumbnail(Patched(both, both.size() - 4, 0x58474E50)), bmp);  // "PNGX"

  // Offset 2 of a BMP holds its file size. A size even one byte beyond the data gives an empty
  // result, as does a file that ends inside this field.
  EXPECT_EQ(Thumbnail(Patched(bmp, 2, bmp.size() + 1)), Bytes());
  EXPECT_EQ(Thumbnail(Patched(bmp, 2, 0xFFFFFFFF)), Bytes());
  EXPECT_EQ(Thumbnail({'B', 'M', 3}), Bytes());
}

TEST(ColorClass, OfAPixel) {
  // Alpha 7F gives no colour and 80 does. The saturated pairs straddle the hues 15, 45, 75, 165
  // and 285 degrees: FF3F00 lies at 60 * 63 / 255 = 14.8 and is red, FF4000 at 15.1 and is brown.
  // Pale or dark pixels become white or black whatever their hue.
  for (const auto& [argb, color] : {std::pair(0x7FFF0000u, kNoColor),
                                    {0x80FF0000, kRed},
                                    {0xFFFFE0E0, kWhite},
                                    {0xFF600000, kBlack},
                                    {0xFF808080, kWhite},
                                    {0xFF7F7F7F, kBlack},
                                    {0xFF807070, kBlack},
                                    {0xFFFF3F00, kRed},
                                    {0xFFFF4000, kBrown},
                                    {0xFFFFBF00, kBrown},
                                    {0xFFFFC000, kYellow},
                                    {0xFFC0FF00, kYellow},
                                    {0xFFBFFF00, kGreen},
                                    {0xFF00FFBF, kGreen},
                                    {0xFF00FFC0, kBlue},
                                    {0xFFBF00FF, kBlue},
                                    {0xFFC000FF, kRed},
                                    {0xFFFF0080, kRed}}) {
    EXPECT_EQ(ClassifyPixelColor(argb), color) << std::hex << argb;
  }
}

TEST(ColorClass, OfAnImageIsItsMostFrequentOne) {
  const GdiplusSession gdiplus;
  // The transparent ground, which is black, does not count.
  EXPECT_EQ(GetThumbnailColorID(PartPng(kYellowRgb)), kYellow);
  const std::uint32_t pixels[] = {kGreenRgb, kBlueRgb, kRedRgb, kBlueRgb, kGreenRgb, kGreenRgb};
  EXPECT_EQ(GetThumbnailColorID(Bmp(pixels, 3)), kGreen);
  // The first five pixels tie two greens with two blues, and blue is expected although green comes
  // first.
  EXPECT_EQ(GetThumbnailColorID(Bmp(std::span(pixels, 5), 1)), kBlue);

  EXPECT_EQ(GetThumbnailColorID(ByteWriter().Text("\x89PNG and no more").bytes()), kNoColor);
  // Offsets 18 and 22 hold the width and height. 60,000 squared is 3.6 billion pixels, whose size
  // at four bytes each does not fit in 32 bits.
  EXPECT_EQ(GetThumbnailColorID(Patched(Patched(Bmp(pixels, 3), 18, 60'000), 22, 60'000)),
            kNoColor);
}

TEST(TextureAttributes, Utf16TextsWinOverNarrowOnes) {
  // A wide text replaces what is there, even with an empty one, while a narrow text only fills an
  // empty field. So the model number goes from A to empty to B, and the colour keeps its first
  // value. A wide caption needs the final U and a narrow one must lack it.
  const auto texture = Attributes(MaterialFile(
      TextureBmp(kBrownRgb), {NarrowEntry(L"名称", L"旧"),
                              WideEntry(L"名称U", L"一"),
                              WideEntry(L"名称U", L"オーク"),
                              NarrowEntry(L"名称", L"旧"),
                              NarrowEntry(L"色", L"茶"),
                              NarrowEntry(L"色", L"黒"),
                              NarrowEntry(L"型番", L"A"),
                              WideEntry(L"型番U", L""),
                              NarrowEntry(L"型番", L"B"),
                              WideEntry(L"材質", L"no U"),
                              NarrowEntry(L"特徴U", L"a U"),
                              PriceEntry(1),
                              PriceEntry(-2),
                              {.type = 2, .caption = L"金額", .integer = 3},
                              {.group = 2, .type = 4, .caption = L"貼付方法", .value = {7, 8}}}));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, L"オーク");
  EXPECT_EQ(texture->color, L"茶");
  EXPECT_EQ(texture->model_number, L"B");
  // Joined, the two are empty only if both are, so neither mismatched caption was accepted.
  EXPECT_EQ(texture->material + texture->features, L"");
  EXPECT_EQ(texture->price, -2);
  EXPECT_EQ(texture->pasting_method, (Bytes{7, 8}));
}

TEST(TextureAttributes, NothingIsReadFromOutsideTheFile) {
  const Bytes bmp = TextureBmp(kBrownRgb);
  const Bytes file = MaterialFile(bmp, {WideEntry(L"名称U", L"木"), NarrowEntry(L"色", L"brown")});
  const size_t header = bmp.size() + 8;
  const size_t table = header + 24;
  EXPECT_TRUE(Attributes(MaterialFile(bmp, {})));
  EXPECT_FALSE(Attributes(bmp));
  EXPECT_FALSE(Attributes({file.begin(), file.end() - 1}));
  // The spelled-out first pair sets the element type to which the bare braces after it convert.
  for (const auto& [field, lie] : {std::pair(header, 0xFFFFFFF0u),
                                   {header + 16, 0x04000000},  // times 64, this is 0 in 32 bits
                                   {header + 20, 0xFFFFFFFF},
                                   {2, 0xFFFFFFFF}}) {
    EXPECT_FALSE(Attributes(Patched(file, field, lie))) << field;
  }

  // A value outside the data costs only its entry.
  for (const size_t field : {table + 12, table + 16}) {
    // Both fields belong to the first entry, the name, so the colour alone is left. value() throws
    // if the whole read failed.
    const TextureAttributes texture = Attributes(Patched(file, field, 0xFFFFFFFE)).value();
    EXPECT_EQ(texture.name + texture.color, L"brown");
  }
  // Overwriting the last four bytes takes the terminator from the second entry's text, so the
  // colour is dropped and the name stays.
  const TextureAttributes unterminated = Attributes(Patched(file, file.size() - 4, ~0u)).value();
  EXPECT_EQ(unterminated.name + unterminated.color, L"木");
}

}  // namespace
}  // namespace vtdb::test
