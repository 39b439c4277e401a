/*
 * Loads a catalogue of more than one list page for each kind, then finds single files by their
 * words, first in English and, after reloading the library, in Japanese.
 */
#include "database/records.h"
#include "sync_test.h"

namespace vtdb::test {
namespace {

class LargeCatalogTest : public SyncTest {
 protected:
  // The path and the name of the one file that the words find.
  std::wstring Find(int kind, const wchar_t* words) {
    constexpr int kWordsSlot = 5;
    API(VTDB_SetFilter)(kWordsSlot, words);
    EXPECT_EQ(Select(kind), 1);
    int absent = 0;
    wchar_t file[MAX_PATH] = L"", folder[MAX_PATH] = L"", name[MAX_PATH] = L"";
    API(VTDB_GetAt)(0, &absent, file, folder, name);
    // The update stores rows and pictures but no model files, so the file counts as absent.
    EXPECT_EQ(absent, 1);
    EXPECT_NE(API(VTDB_GetThumbnail)(0), nullptr);
    return Format(L"%s%s: %s", folder, file, name);
  }
};

TEST_F(LargeCatalogTest, SeveralPagesOfBothKindsAreFoundBySelectionsInBothLanguages) {
  Publish({.parts = 1010, .materials = 1001});
  Start(kEnglish);
  ASSERT_TRUE(Update());
  // At 1000 items a page, 1010 parts need two pages (1000 and 10) and 1001 materials need two
  // (1000 and 1).
  EXPECT_EQ(Requested("dvpv_list").size(), 4u);
  EXPECT_EQ(Count("MainTable WHERE length(THUMBNAIL) > 0"), 2011);

  API(VTDB_ReloadMap)();
  EXPECT_EQ(Select(kKindPart), 1010);
  EXPECT_EQ(Select(kKindMaterial), 1001);
  EXPECT_EQ(Find(kKindPart, L"chair 1007"),
            LR"(\PARTS\01LIVING\00F5000\01F5000001\chair1007.v3d: Chair 1007)");

  dll.Unload();
  dll.Init(site, kJapanese);
  EXPECT_EQ(Find(kKindMaterial, L"木目1000"),
            LR"(\TEXTURE\00F6000\00F6000000\wood1000.vtb: wood1000)");
  EXPECT_THAT(site.LogLines(), IsEmpty());
}

}  // namespace
}  // namespace vtdb::test
