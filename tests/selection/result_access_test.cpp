/*
 * Reads the rows of a selection back through the exports: attributes, sizes, paths, thumbnails and
 * cloud ids. The fixture stores a left-hand door, its right-hand twin and a file that is absent
 * but online. A test selects first and then asks by row index, or looks a file up by its name with
 * no selection at all. Buffers are filled with # beforehand, so that a text left alone can be told
 * from one set to empty.
 */
#include <array>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "selection_fixture.h"

namespace vtdb::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The fifteen attribute buffers, each with room to show a write past its end.
struct Attributes {
  // A call that writes an empty text replaces the first # with a terminator, so Shown gives "" for
  // it and "untouched" for a buffer the call left alone.
  Attributes() { buffers.fill(std::wstring(2100, L'#')); }
  wchar_t* operator[](int index) { return buffers[index].data(); }

  Texts Shown() const {
    Texts texts;
    for (const std::wstring& buffer : buffers) {
      texts.push_back(buffer[0] == L'#' ? "untouched" : ToUtf8(buffer.c_str()));
    }
    return texts;
  }

  std::array<std::wstring, 15> buffers;
};

class ResultAccessTest : public SelectionFixture {
 protected:
  ResultAccessTest() {
    AddParts({{"door_l.v3d",
               "MAKER_ID = 1, SERIES_ID = 2, STYLE_ID = 2, WIDTH = 600, DEPTH = 40, HEIGHT = 1200"},
              {"door_R.v3d", "WINDOW_R = 1, MAKER_ID = 1, HEIGHT = 5"},
              {"it''s.a.v3d", "FILE_EXIST = 0, PV_FLG = 1, CLOUD_ID = 'G12345678'"}});
    // The series has no English site, so English falls back to the maker's en.maker while Japanese
    // shows jp.series. The twin's price is 40 zeros, long enough to show where a text is cut.
    site.Execute(
        "INSERT INTO MakerTable VALUES (1, '社', 'Acme', 'jp.maker', 'en.maker');"
        "INSERT INTO SeriesTable VALUES (2, '列', 'Line', 'jp.series', NULL);"
        "UPDATE FileTable SET JP = '扉', EN = 'Door' WHERE FILE_ID = 1;"
        "INSERT INTO InfoTable VALUES (1, '名', 'name', '型', 'model', '価', 'price', '備', "
        "'remark', '色', 'color', '特', 'special', '材', 'material');"
        "INSERT INTO InfoTable (FILE_ID, NAME_EN, MODEL_EN, PRICE_EN) "
        "VALUES (2, 'right', 'R-1', hex(zeroblob(20)))");
  }

  Texts AttrAt(int index, bool right_hand = false) {
    Attributes a;
    // The null stands among the outputs after the price, so the buffers behind it move up by one
    // argument: a[7] is the width.
    EXPECT_EQ(API(VTDB_GetAttr)(index, a[0], a[1], a[2], a[3], a[4], a[5], a[6], nullptr, a[7],
                                a[8], a[9], a[10], a[11], a[12], a[13], a[14], right_hand),
              1);
    return a.Shown();
  }

  // Nothing when the file is not found.
  Texts AttrOf(const wchar_t* path, wchar_t* display_name = nullptr, int* thumbnail = nullptr) {
    Attributes a;
    const int found = API(VTDB_GetAttrFromFileName)(path, display_name, a[0], a[1], a[2], a[3],
                                                    a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                                    a[11], a[12], a[13], a[14], thumbnail);
    return found ? a.Shown() : Texts();
  }

  const Bitmap* Thumbnail(int index) {
    return reinterpret_cast<const Bitmap*>(API(VTDB_GetThumbnail)(index));
  }
};

TEST_F(ResultAccessTest, EveryRoadGivesTheSameAttributesInTheInterfaceLanguage) {
  const std::pair<LANGID, Texts> cases[] = {
      {kEnglish,
       {"Acme Line name model price W600xD40xH1200 special remark color", "Acme", "Line", "name",
        "model", "color", "price", "600", "40", "1200", "special", "material", "remark", "Modern",
        "en.maker"}},
      {kJapanese,
       {"社 列 名 型 価 W600xD40xH1200 特 備 色", "社", "列", "名", "型", "色", "価", "600", "40",
        "1200", "特", "材", "備", "モダン", "jp.series"}}};
  for (const auto& [language, expected] : cases) {
    dll.Init(site, language);
    for (const Via via : {Via::kSelectDB2, Via::kSelectDB}) {
      // Sorting by width puts the left-hand door, 600 wide, in row 0.
      Select({.via = via, .sort = 3});
      EXPECT_EQ(AttrAt(0), expected);
    }
    wchar_t display_name[MAX_PATH];
    // Neither the folder nor the case of the name matters in this lookup.
    EXPECT_EQ(AttrOf(L"X:\\elsewhere\\DOOR_L.v3d", display_name), expected);
    EXPECT_STREQ(display_name, language == kEnglish ? L"Door" : L"扉");
    // Ends the session so that the next language can be given to a new Init.
    API(VTDB_Terminate)();
  }
}

TEST_F(ResultAccessTest, ALeftHandPartCanSpeakForItsTwin) {
  dll.Init(site);
  Select({.via = Via::kSelectDB, .sort = 3});
  // Name, model and remark come from the twin, whose remark is empty, hence the two spaces. Price,
  // size and color stay those of the left-hand part.
  EXPECT_EQ(AttrAt(0, true)[0], "Acme Line right R-1 price W600xD40xH1200 special  color");
  const Texts twin = AttrAt(1, true);
  // Sizes of 0 are left out, so only H5 remains. The joined text keeps all 40 zeros, but the price
  // buffer gets 31 characters and a terminator. The style of a part without one is not written at
  // all.
  EXPECT_EQ(twin[0], "Acme  right R-1 " + std::string(40, '0') + " H5   ");
  EXPECT_EQ(twin[6], std::string(31, '0'));
  EXPECT_EQ(twin[13], "untouched");

  // There is no new selection in between, so the twin is looked up during the call. In another
  // level-3 folder it no longer counts as the twin.
  site.Execute("UPDATE MainTable SET FOLDER3_ID = 0 WHERE FILE_ID = 2");
  EXPECT_EQ(AttrAt(0, true)[3], "name");
}

TEST_F(ResultAccessTest, RowsAreReadByAClampedIndexAndFoundByPath) {
  site.CreateOfficePaletteTables();
  site.Execute("INSERT INTO MainTable2 VALUES (3, 44)");
  dll.Init(site);
  ASSERT_EQ(Select({.online = true}), 3);

  int absent = -1, width = 0, depth = 0, height = 0, folder4 = -1;
  wchar_t name[MAX_PATH];
  // An index below 0 reads the first row and one past the end the last, so -5 gives row 0 and 25
  // gives row 2.
  API(VTDB_GetAtWithSize)(-5, &absent, nullptr, nullptr, name, &width, &depth, &height);
  EXPECT_THAT((Ids{absent, width, depth, height}), ElementsAre(0, 600, 40, 1200));
  EXPECT_STREQ(name, L"Door");
  EXPECT_EQ(API(VTDB_GetAtWithFolder4)(25, &absent, nullptr, nullptr, name, &folder4), 1);
  EXPECT_THAT((Ids{absent, folder4}), ElementsAre(1, 0));
  // The file has no display name, so its file name is shown without the last extension.
  EXPECT_STREQ(name, L"it's.a");

  const std::wstring twin = L"\\parts\\01living\\10Seats\\01SOFAS\\DOOR_r.v3d";
  // Case is ignored, and the path may start at the data folder or at \parts. Any other root is
  // refused until it is set as the common data path.
  EXPECT_EQ(API(VTDB_GetIndex)((site.data_folder() + twin).c_str()), 1);
  EXPECT_EQ(API(VTDB_GetIndex)(twin.c_str()), 1);
  EXPECT_EQ(API(VTDB_GetIndex)((L"D:\\x" + twin).c_str()), -1);
  API(VTDB_SetCommonDataPath)(L"d:\\x\\");
  EXPECT_EQ(API(VTDB_GetIndex)((L"D:\\x" + twin).c_str()), 1);
  EXPECT_EQ(API(VTDB_GetIndex)(nullptr), -1);

  const auto last_folder4 = [&](const Query& query) {
    // The number of rows is used as the index; it is one past the end and so reads the last row.
    API(VTDB_GetAtWithFolder4)(Select(query), nullptr, nullptr, nullptr, nullptr, &folder4);
    return folder4;
  };
  EXPECT_EQ(last_folder4({.via = Via::kSelectDB4, .online = true, .join_level4 = true}), 44);
  EXPECT_EQ(last_folder4({.via = Via::kSelectDB, .sort = 5, .online = true}), 3) << "the FILE_ID";
}

TEST_F(ResultAccessTest, OnlyAnAbsentFilesThumbnailGetsTheBadge) {
  constexpr int kSide = 48;
  constexpr unsigned kGrey = 0x404040;
  site.Execute("UPDATE MainTable SET THUMBNAIL = " + ImageLiteral(kSide, 0x40) +
               " WHERE FILE_ID <> 2");
  // Added after the update, so that these two keep their own images: one too small for a badge,
  // the other not a whole image.
  AddParts({{"tiny", "FILE_EXIST = 0, PV_FLG = 1, THUMBNAIL = " + ImageLiteral(2, 0x40)},
            {"torn", "THUMBNAIL = x'89504E47'"}});
  dll.Init(site);
  ASSERT_EQ(Select({.online = true}), 5);
  const auto pixel = [&](int index, int x, int y) {
    // The mask drops the top byte, leaving the color. The thumbnail is dereferenced, so the index
    // must be one that has an image.
    return LockedPixels(*Thumbnail(index), LockedPixels::Access::kRead).Row(y)[x] & 0xFFFFFF;
  };
  ASSERT_NE(Thumbnail(0), nullptr);
  EXPECT_EQ(pixel(0, 3, kSide - 4), kGrey);
  EXPECT_EQ(Thumbnail(1), nullptr);
  // The badge covers the lower left corner; the upper left keeps the grey of the image.
  EXPECT_NE(pixel(2, 3, kSide - 4), kGrey);
  EXPECT_EQ(pixel(2, 3, 3), kGrey);
  // A second request returns the same bitmap.
  EXPECT_EQ(Thumbnail(2), Thumbnail(2));
  EXPECT_EQ(pixel(3, 0, 1), kGrey);
  EXPECT_EQ(Thumbnail(4), nullptr);
  EXPECT_THAT(site.LogLines(), Contains(HasSubstr("torn cannot be decoded")));

  // The host has downloaded the file.
  const Bitmap* const badged = Thumbnail(2);
  const std::wstring path = site.data_folder() + FromUtf8(PathAt(2));
  WriteFileText(path, "a part");
  constexpr int kAdded = 3;
  ASSERT_EQ(API(VTDB_UpdateIndex)(kAdded, nullptr, path.c_str(), nullptr, -1, 2), 1);
  EXPECT_EQ(pixel(2, 3, kSide - 4), kGrey);
  // The badge is gone but the address is unchanged, so a pointer the host already holds shows the
  // new picture.
  EXPECT_EQ(Thumbnail(2), badged);
}

TEST_F(ResultAccessTest, AFileIsLookedUpByItsNameAlone) {
  AddParts({{"wall.vtb", "CLOUD_ID = 'PART'"},
            {"wall.vtb", "KIND = 1, CLOUD_ID = ''"},
            {"wall.vtb", "KIND = 1, CLOUD_ID = 'M1'"},
            {"lamp.v3d", "CLOUD_ID = 'P1'"}});
  dll.Init(site);
  // The id is cut to seven characters. For wall.vtb the part's row and the empty id are passed
  // over in favour of M1. A name without an extension still finds lamp.v3d, while a wrong
  // extension gives an empty id and still returns 1.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"C:\\a\\it's.a.v3d", L"G123456"},
                                                             {L"Wall.VTB", L"M1"},
                                                             {L"lamp", L"P1"},
                                                             {L"lamp.txt", L""}};
  for (const auto& [path, expected] : cases) {
    wchar_t id[] = L"##########";
    EXPECT_EQ(API(VTDB_GetCloudIDByFileName)(path, id), 1);
    EXPECT_STREQ(id, expected);
    // Whatever the length of the id, element 8 is set to zero and element 9 is left alone, so a
    // caller needs room for nine characters.
    EXPECT_EQ(std::wstring(id + 8, 2), std::wstring(L"\0#", 2));
  }

  int thumbnail = -1;
  // Unlike the cloud id, the attributes need the extension. On a miss the thumbnail keeps its -1;
  // a file that is found without an image gets 0.
  EXPECT_EQ(AttrOf(L"lamp", nullptr, &thumbnail), Texts());
  EXPECT_EQ(AttrOf(nullptr), Texts());
  EXPECT_EQ(thumbnail, -1);
  // Here all the buffers are written, even for values the file does not have, whereas VTDB_GetAttr
  // can leave one untouched.
  EXPECT_THAT(AttrOf(L"it's.a.v3d", nullptr, &thumbnail), testing::Not(Contains("untouched")));
  EXPECT_EQ(thumbnail, 0);

  site.Execute("DROP TABLE MainTable");
  site.ClearLog();
  // A query that fails returns 0, unlike the unknown name above.
  EXPECT_EQ(API(VTDB_GetCloudIDByFileName)(L"lamp", nullptr), 0);
  EXPECT_EQ(AttrOf(L"lamp.v3d"), Texts());
  EXPECT_THAT(site.LogLines(),
              ElementsAre("lamp", "CVTDB_Lib::GetCloudIDByFileName error 0", HasSubstr("MainTable"),
                          "CVTDB_Lib::GetAttrFromFileName error", HasSubstr("MainTable")));
}

}  // namespace
}  // namespace vtdb::test
