#include <climits>

#include "selection_fixture.h"
#include "selection_ids.h"
#include "support/user.h"

namespace vtdb::test {
namespace {

using testing::ElementsAre;

using SizeDialogTest = SelectionFixture;

TEST_F(SizeDialogTest, WhatIsTypedFiltersInMillimetresInBothLanguages) {
  AddParts({{"fits", "WIDTH = 600, DEPTH = 300, HEIGHT = 7"},
            {"too deep", "WIDTH = 600, DEPTH = 301, HEIGHT = 7"},
            {"inches", "WIDTH = 15000, DEPTH = 300, HEIGHT = 178"}});
  for (const LANGID language : {kEnglish, kJapanese}) {
    const bool english = language == kEnglish;
    const ResourceLanguage scope(language);
    dll.Init(site, language);
    const User user([&](User& user) {
      const Window dialog = user.NextDialog();
      EXPECT_EQ(dialog.Title(), english ? L"Custom Size Settings" : L"カスタムサイズ指定");
      dialog.Type(IDC_WIDTH_MINIMUM, L"1000");
      dialog.Type(IDC_WIDTH_MAXIMUM, L"500");
      dialog.Type(IDC_DEPTH_MAXIMUM, L"300");
      dialog.Type(IDC_HEIGHT_MINIMUM, L"0");
      dialog.Screenshot(english ? L"custom_size_en" : L"custom_size_ja");
      dialog.Click(IDOK);
      user.NextDialog().Click(IDCANCEL);
    });
    wchar_t text[60];
    EXPECT_EQ(API(VTDB_CustomFilterDialog)(2, CW_USEDEFAULT, 0, text, std::size(text)), 0);
    EXPECT_EQ(API(VTDB_CustomFilterDialog)(1, CW_USEDEFAULT, 0, text, std::size(text)), 1);
    EXPECT_EQ(API(VTDB_CustomFilterDialog)(1, CW_USEDEFAULT, 0, text, std::size(text)), 0);
    EXPECT_STREQ(text,
                 english ? L"W500-1000D300or lessH0or more" : L"幅500-1000奥行300以下高さ0以上");
    EXPECT_THAT(Selected(), ElementsAre("fits"));
    API(VTDB_Terminate)();
  }
}

TEST_F(SizeDialogTest, PresetsAppearWhereTheHostPlacesTheDialog) {
  dll.Init(site);
  const User user([](User& user) {
    const Window dialog = user.NextDialog();
    RECT place;
    GetWindowRect(dialog.handle(), &place);
    EXPECT_THAT((Ids{place.left, place.top}), ElementsAre(30, 70));
    EXPECT_EQ(dialog.Text(IDC_WIDTH_MINIMUM), L"");
    EXPECT_EQ(dialog.Text(IDC_WIDTH_MAXIMUM), L"2");
    EXPECT_EQ(dialog.Text(IDC_DEPTH_MINIMUM), L"40");
    dialog.Type(IDC_HEIGHT_MAXIMUM, L"99999999999");
    dialog.Click(IDOK);
  });
  Ids v{-1, 2, 40, 30, 5, 6};
  EXPECT_EQ(API(VTDB_CustomSizeFilterDialog)(30, 70, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 1);
  EXPECT_THAT(v, ElementsAre(-1, 2, 30, 40, 5, INT_MAX));
}

}  // namespace
}  // namespace vtdb::test
