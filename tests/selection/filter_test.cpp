/*
 * Drives the part filters through the library's exported functions and checks which parts they let
 * through. A test fills the database, calls Init(), lists or reads the choices of a slot, sets a
 * filter by its text and compares the names of the parts that remain. Slot 0 holds the makers, 1
 * and 3 the sizes, 2 the colours and 4 the styles; -1 and 6 lie outside the range. Size texts are
 * read in the language in force, so the cases switch it around the calls.
 */
#include "platform/bitmap.h"
#include "platform/format.h"
#include "platform/text.h"
#include "selection_fixture.h"
#include "selection_ids.h"
#include "support/string_table.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FilterTest : public SelectionFixture {
 protected:
  // Each is that wide and high, half as deep, and named after its width.
  void AddSizes(const Ids& widths) {
    // Width and height are equal, so the same expectations serve both size slots. The name is
    // padded to four digits, 400 becoming "0400", so that the order of names is also the order of
    // sizes.
    std::vector<Part> parts;
    for (const int w : widths) {
      parts.push_back(
          {Format("%04d", w), Format("WIDTH = %d, HEIGHT = %d, DEPTH = %d", w, w, w / 2)});
    }
    AddParts(parts);
  }

  // Resets first, so that a filter left in another slot cannot narrow the result. Part names must
  // be numeric, since std::stoi throws on others; "0400" comes back as 400.
  Ids Passing(int slot, const std::wstring& text) {
    API(VTDB_ResetFilter)();
    API(VTDB_SetFilter)(slot, text.c_str());
    Ids numbers;
    for (const std::string& name : Selected()) numbers.push_back(std::stoi(name));
    return numbers;
  }

  // As "text=result".
  Texts Choices(int slot, int count) {
    Texts choices;
    for (int index = 0; index < count; ++index) {
      // Filled anew for each index, so "untouched" in a result means that the call wrote no text.
      wchar_t text[40] = L"untouched";
      const int result = API(VTDB_FilterGetAt)(slot, index, text, std::size(text));
      choices.push_back(Format("%s=%d", ToUtf8(text), result));
    }
    return choices;
  }

  // As Choices() gives it, for a choice from the string table.
  static std::string Choice(int text_id, int result) {
    return Format("%s=%d", ToUtf8(LibraryText(text_id)), result);
  }

  // Passes only the included folders of level 2 and the excluded ones of level 3; the other lists
  // are null with a count of 0. Returns the number of choices.
  int ListUp(int slot, const Ids& in2 = {}, const Ids& ex3 = {}) {
    return API(VTDB_ListUpFilterByID)(slot, nullptr, 0, in2.data(), in2.size(), nullptr, 0, nullptr,
                                      0, nullptr, 0, ex3.data(), ex3.size());
  }
};

TEST_F(FilterTest, EverySizeChoiceSelectsItsRangeInBothLanguages) {
  AddSizes({0, 400, 505, 900, 1400, 1900, 2400, 2900, 3040, 3048});
  // Ranges for the choices 1 to 7; choice 0 lets all ten parts through. In English 3048 is in two
  // ranges, as it is exactly 120 inches and both ends are inclusive. The part of size 0 is in
  // none, not even in "or less".
  const std::pair<LANGID, std::vector<Ids>> cases[] = {
      {kEnglish, {{400, 505}, {900}, {1400}, {1900}, {2400}, {2900, 3040, 3048}, {3048}}},
      {kJapanese, {{400}, {505, 900}, {1400}, {1900}, {2400}, {2900}, {3040, 3048}}}};
  for (const auto& [language, ranges] : cases) {
    const ResourceLanguage scope(language);
    dll.Init(site, language);
    for (const int slot : {1, 3}) {
      ASSERT_EQ(ListUp(slot), 8);
      for (int index = 0; index < 8; ++index) {
        wchar_t text[40];
        ASSERT_EQ(API(VTDB_FilterGetAt)(slot, index, text, std::size(text)), 0);
        const Ids passing = Passing(slot, text);
        EXPECT_TRUE(index == 0 ? passing.size() == 10 : passing == ranges[index - 1])
            << ToUtf8(text);
      }
    }
    // Ends the session, so that the next Init() can start in the other language.
    API(VTDB_Terminate)();
  }
}

TEST_F(FilterTest, ASizeTextIsReadAsFarAsItMakesSense) {
  AddSizes({0, 500, 600, 1000});
  dll.Init(site);
  const struct {
    LANGID language;
    const wchar_t* text;
    // Traced for W500-1000D300or less: the depths are half the widths, so 500 and 600 have 250 and
    // 300 and pass, while 1000 has 500 and does not. After a comma nothing more is read, or D1
    // would leave no part. A number too large to hold acts as a very large one. A text that does
    // not start with the language's own letter, be it w500 or a Japanese W500, filters nothing.
    Ids expected;
  } cases[] = {{kEnglish, L"W500", {500}},
               {kEnglish, L"W0", {0}},
               {kEnglish, L"W500-1000D300or less", {500, 600}},
               {kEnglish, L"\u3000W550㎜ ~ 1000 mm H600 or more", {600, 1000}},
               {kEnglish, L"W600or more, D1", {600, 1000}},
               {kEnglish, L"W1-99999999999999999999\"", {500, 600, 1000}},
               {kEnglish, L"W99999999999999999999or more", {}},
               {kEnglish, L"w500'; --", {0, 500, 600, 1000}},
               {kJapanese, L"幅500", {500}},
               {kJapanese, L"幅500ー1000奥行300以下", {500, 600}},
               {kJapanese, L"\u3000幅550㎜ ～ 1000 mm 高さ600 以上", {600, 1000}},
               {kJapanese, L"幅600以上、奥行1", {600, 1000}},
               {kJapanese, L"W500", {0, 500, 600, 1000}}};
  for (const auto& [language, text, expected] : cases) {
    // Init() ran once, before the loop, so the text is read by the language in force when the
    // filter is set.
    const ResourceLanguage scope(language);
    EXPECT_EQ(Passing(3, text), expected) << ToUtf8(text);
  }
}

TEST_F(FilterTest, TheStyleFilterFollowsFamilyIni) {
  AddParts({{"1", "STYLE_ID = 1"},
            {"2", "STYLE_ID = 2"},
            {"3", "STYLE_ID = 3"},
            {"99", "STYLE_ID = 10"}});
  WriteFileText(site.data_folder() + L"\\family.ini",
                "[Family.0]\nStyleNum=1\nName=A\nStyle=Classic");
  // This file is used and not the one above it: A gives styles 1 and 2, not the 3 of Classic.
  // Inherits has no Style of its own and takes the first of the section before it. Many stops at
  // the unknown x, so Modern is not reached. Numbered sections are not read past the missing 4,
  // yet the lettered ones are.
  WriteFileText(site.data_folder() + L"\\1033\\family.ini",
                "[Settings]\nChoiceNum=9999\n"
                "[Family.0]\nStyleNum=3\nName=A\nStyle=Natural,Modern\n"
                "[Family.1]\nStyleNum=1\nName=Inherits\n"
                "[Family.2]\nStyleNum=2000000000\nName=Many\nStyle=Classic,x,Classic,Modern\n"
                "[Family.3]\nStyleNum=-7\nName=None\n"
                "[Family.5]\nStyleNum=1\nName=AfterAGap\nStyle=Modern\n"
                "[Family.a]\nStyleNum=1\nName=A\nStyle=Classic\n"
                "[Family.b]\nStyleNum=1\nName=B\nStyle=Modern\n\xFF[\x01=");
  dll.Init(site);
  // What passes when the name matches no family, as for "a", because case counts, or when the
  // family has no styles. Part 99 passes in all cases.
  const Ids all{1, 2, 3, 99};
  const std::pair<const wchar_t*, Ids> cases[] = {
      {L"A", {1, 2, 99}}, {L"a", all},         {L"Inherits", {1, 99}}, {L"Many", {3, 99}},
      {L"None", all},     {L"AfterAGap", all}, {L"B", {2, 99}}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(Passing(4, name), expected) << ToUtf8(name);
  EXPECT_THAT(site.LogLines(), ElementsAre("CVTDB_Lib::GetStyleCondision error", "x"));
}

TEST_F(FilterTest, SlotsAndChoicesOutOfRangeAreRefused) {
  dll.Init(site);
  for (const int slot : {-1, 6}) {
    EXPECT_EQ(API(VTDB_SetFilter)(slot, L"x"), 0);
    EXPECT_EQ(API(VTDB_SetFilterByID)(slot, 1), 0);
    API(VTDB_DeleteFilter)(slot);
    EXPECT_EQ(ListUp(slot), 0);
    EXPECT_THAT(Choices(slot, 1), ElementsAre("untouched=0"));
  }
  EXPECT_EQ(API(VTDB_SetFilter)(5, nullptr), 1);
  // A valid slot answers -1 for an index past its end, whereas a slot out of range gives 0.
  EXPECT_EQ(Choices(1, 9).back(), "untouched=-1");
  Texts colors;
  // The seven colour texts have consecutive ids from IDS_COLORS, and the result of each choice is
  // its index.
  for (int index = 0; index < 7; ++index) colors.push_back(Choice(IDS_COLORS + index, index));
  colors.push_back("untouched=-1");
  EXPECT_EQ(Choices(2, ListUp(2) + 1), colors);

  const auto* const red = reinterpret_cast<Bitmap*>(API(VTDB_GetFilterImage)(2, 6));
  ASSERT_NE(red, nullptr);
  // Index 6 is red, the last colour. The pixel is read well inside the picture; its top byte FF
  // means opaque.
  EXPECT_EQ(LockedPixels(*red, LockedPixels::Access::kRead).Row(8)[8], 0xFFD43A2F);
  EXPECT_EQ(API(VTDB_GetFilterImage)(2, 7), nullptr);
  EXPECT_EQ(API(VTDB_GetFilterImage)(1, 0), nullptr);
}

TEST_F(FilterTest, TheMakerListHoldsThoseOfferedInTheFolders) {
  AddParts({{"online", "MAKER_ID = 1, PV_FLG = 1, CLOUD_ID = 'A'"},
            {"of the product", "MAKER_ID = 2, CLOUD_ID = 'A', FOLDER3_ID = 0"},
            {"local", "MAKER_ID = 3"},
            {"elsewhere", "MAKER_ID = 4, PV_FLG = 1, FOLDER2_ID = 11"},
            {"no maker", "PV_FLG = 1"}});
  site.Execute(
      "INSERT INTO ProductParts VALUES ('A', 46);"
      "INSERT INTO MakerTable (MAKER_ID, JP) VALUES (0, '無'), (1, 'い'), (2, 'ア'), (3, 'う'), "
      "(4, 'え')");
  dll.Init(site);
  // Maker 3 is absent because its part is neither online nor of the product, maker 4 because its
  // part is in folder 11. The makers are sorted by name and not by id, and the choices around them
  // have negative results.
  EXPECT_THAT(Choices(0, ListUp(0, {10}) + 1),
              ElementsAre(Choice(IDS_ALL_MAKERS, -1), "ア=2", "い=1", Choice(IDS_BRANDED, -2),
                          Choice(IDS_NON_BRANDED, -3), "untouched=-1"));
  // One maker and the three fixed choices.
  EXPECT_EQ(ListUp(0, {}, {100}), 4);

  const int folder4 = 44;
  const auto by_level4 = [&] {
    return API(VTDB_ListUpFilterByID4)(0, nullptr, 0, nullptr, 0, nullptr, 0, &folder4, 1, nullptr,
                                       0, nullptr, 0, nullptr, 0);
  };
  // The query needs MainTable2, which does not exist yet. The call returns 0 and logs the error,
  // and the list keeps just its first choice.
  EXPECT_EQ(by_level4(), 0);
  EXPECT_THAT(site.LogLines(),
              ElementsAre("CVTDB_Lib::ListUpFilter error", HasSubstr("MainTable2")));
  EXPECT_THAT(Choices(0, 2), ElementsAre(Choice(IDS_ALL_MAKERS, -1), "untouched=-1"));
  site.CreateOfficePaletteTables();
  // Only the row with folder 44 matches, and it belongs to the fourth part, so maker 4 is offered.
  site.Execute("INSERT INTO MainTable2 VALUES (4, 44), (1, 45)");
  ASSERT_EQ(by_level4(), 4);
  EXPECT_EQ(Choices(0, 2).back(), "え=4");

  API(VTDB_Terminate)();
  // With this product code the local maker 3 is listed too, and the branded and non-branded
  // choices are gone.
  dll.Init(site, kEnglish, "238");
  EXPECT_THAT(Choices(0, ListUp(0, {10})),
              ElementsAre(Choice(IDS_ALL_MAKERS, -1), "ア=2", "い=1", "う=3"));
}

}  // namespace
}  // namespace vtdb::test
