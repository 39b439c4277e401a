/*
 * Checks how a part or texture path is split into a root and up to three folder levels, and how a
 * folder name yields its sort number. These are pure string functions, so no database is opened.
 */
#include "database/part_path.h"

#include <gmock/gmock.h>

#include "database/records.h"

namespace vtdb::test {
namespace {

// A vertical bar cannot occur in a Windows file name, so the joined text shows unambiguously which
// levels are empty.
std::wstring Show(const PartFolders& folders) {
  return folders.root + L"|" + folders.level2 + L"|" + folders.level3 + L"|" + folders.level4;
}

// The root of a part path takes in the level-1 folder, while that of a texture path is the marker
// folder alone. A final name without a backslash is a file and is dropped, as are folders below
// level 4.
TEST(PartPathTest, SplitsAPathIntoItsFolders) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {LR"(\PARTS\01L\02S\S.V3D)", LR"(\PARTS\01L\|02S||)"},
      {LR"(\parts\01l\02s\03c\04d\05e\x.v3d)", LR"(\PARTS\01L\|02S|03C|04D)"},
      {LR"(\TEXTURE\01F\02W\OAK.VTB)", LR"(\TEXTURE\|01F|02W|)"},
      {LR"(PARTS\01L\02S\X.V3D)", LR"(PARTS\01L\|02S||)"},
      {LR"(\PARTS\01L\02S\03C\)", LR"(\PARTS\01L\|02S|03C|)"},
      {LR"(\PARTS\01L\02V.2\X.V3D\)", LR"(\PARTS\01L\|02V.2||)"},
      // A file directly in a level-1 folder lies in no level-2 folder.
      {LR"(\PARTS\01L\S.V3D)", LR"(\PARTS\01L\|||)"},
      {LR"(PARTS\01L\S.V3D)", LR"(PARTS\01L\|||)"},
      {LR"(\TEXTURE\WOOD.VTB)", LR"(\TEXTURE\|||)"},
      {LR"(\PARTS\01L\)", LR"(\PARTS\01L\|||)"},
      {L"", LR"(\|||)"},
      // Only the marker folder makes a texture path.
      {LR"(\PARTS\01L\02S\TEXTURED_SOFA.V3D)", LR"(\PARTS\01L\|02S||)"},
      {LR"(\PARTS\01TEXTURES\TEXTURE\X.V3D)", LR"(\PARTS\01TEXTURES\|TEXTURE||)"},
  };
  for (const auto& [path, folders] : cases) EXPECT_EQ(Show(SplitPartPath(path)), folders);

  // Keeping the case applies to the levels only; the root is still put in upper case.
  EXPECT_EQ(Show(SplitPartPath(LR"(\Texture\01Floor\02Wood\a.vtb)", LetterCase::kKeep)),
            LR"(\TEXTURE\|01Floor|02Wood|)");
  EXPECT_EQ(Show(LocatePartFile(LR"(C:\Parts\Old\Parts\01a\02b\c.v3d)", kKindPart)),
            LR"(\PARTS\01A\|02B||)");
}

TEST(PartPathTest, AFoldersOrderIsItsLeadingNumber) {
  // Results stay within 0 to 255, even for digits that overflow an int. A minus sign or a
  // full-width digit is no leading number and gives 0.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"007Door", 7}, {L"300X", 255}, {L"99999999999", 255}, {L"-3", 0}, {L"１２", 0}, {L"", 0}};
  for (const auto& [name, number] : cases) EXPECT_EQ(GetLeadingNumber(name), number) << name;
}

}  // namespace
}  // namespace vtdb::test
