#include "indexing/prop_win.h"
#include "indexing_test.h"
#include "platform/module.h"

namespace vtdb::test {
namespace {

// The sample model library is not beside this program; this puts it, or one of its builds that lack
// an entry point, on the search path for a scope.
struct ModelLibraryInReach {
  explicit ModelLibraryInReach(const std::wstring& build = L"") {
    SetDllDirectoryW(JoinPath({HostFolder() + L"..\\..\\samples", build}).c_str());
  }
  ~ModelLibraryInReach() {
    SetDllDirectoryW(nullptr);
    if (const HMODULE loaded = GetModuleHandleW(L"vv3d_propwin.dll")) FreeLibrary(loaded);
  }
};

using ModelLibraryTest = IndexingTest;

TEST_F(ModelLibraryTest, WithoutItOnlyPartsFailUntilItTurnsUp) {
  dll.Init(site);
  Index(Texture(L"Wood\\oak.vtb"), MaterialFile(TextureBmp(kBrownRgb), {}));
  const std::wstring part = Register(Write(Living(L"Sofa\\a.v3d")));
  EXPECT_EQ(Add(part), 0);
  EXPECT_THAT(site.LogLines(), Contains("CVTDB_Lib::AddPartsEx error 1 ファイルがない"));

  const ModelLibraryInReach model_library;
  EXPECT_EQ(Add(part), 1);
  EXPECT_THAT(Files(), ElementsAre("oak.vtb", "a.v3d"));
}

// A part with a block needs the block's data, one without needs the attribute text, and every part
// needs the library to open its blocks.
TEST_F(ModelLibraryTest, AMissingEntryPointFailsOnlyTheReadsThatCallIt) {
  const Bytes with_block = PartFile({.width = 70, .chunks = {Block621({.name = L"B"})}});
  const Bytes without_blocks = PartFile(
      {.width = 80, .chunks = {TextChunk(kAttributeChunk, L"A"), TextChunk(kMakerChunk, L"M")}});
  const struct {
    const wchar_t* missing;
    Rows added;
  } cases[] = {
      {L"Vmi_GetFileAttribute", {"block.v3d|70|B"}},
      {L"Vmi_GetExtendBlockDataEx", {"attributes.v3d|80|A"}},
      {L"Vmi_OpenExtendBlock", {}},
  };
  for (const auto& [missing, added] : cases) {
    SCOPED_TRACE(ToUtf8(missing));
    const ModelLibraryInReach model_library(std::wstring(L"without_") + missing);
    site.Execute("DELETE FROM MainTable; DELETE FROM FileTable; DELETE FROM InfoTable");
    dll.Init(site);
    const std::wstring folder = Living(std::wstring(L"Sofa\\") + missing);
    Add(Register(Write(folder + L"\\block.v3d", with_block)));
    Add(Write(folder + L"\\attributes.v3d", without_blocks));
    EXPECT_THAT(site.Query("SELECT ORIGINAL, WIDTH, NAME_EN FROM MainTable "
                           "JOIN InfoTable USING (FILE_ID) ORDER BY FILE_ID"),
                testing::ElementsAreArray(added));
    dll.Unload();  // while the model library is still in reach
  }
}

TEST_F(ModelLibraryTest, OnlyBlock621IsSummarisedInTheUnitOfTheProductsKey) {
  const ModelLibraryInReach model_library;
  site.SetRegistry(HKEY_CURRENT_USER, L"Unit", L"Unit", 1);
  Product product;
  product.settings.reg_key_in = site.product_key();
  CPropWin reader(product);
  const auto summary = [&](const Chunk& block) {
    const Bytes file = PartFile({.chunks = {TextChunk(kTitleChunk, L"title"), block}});
    const auto part = reader.ReadPartProperties(Write(Living(L"a.v3d"), file), file.size());
    return part.value().texts[PartProperties::kSummary];
  };

  EXPECT_EQ(summary(Block621({L"S", L"N", L"C", L"", L" 905mm", L"450", L"x", L"F", L"Ma", L"St",
                              L"Mk", L"A", L"Mo", L"12000", L"R"})),
            L"Mk S N Mo 12000 円 W90.5×D45×H0  F Ma R C ");
  EXPECT_EQ(summary(Block621({.price_unit = L"USD", .depth = L"450", .price = L"9"})),
            L"9 USD D45  ");
  EXPECT_EQ(summary(Block321({.name = L"N"})), L"title");
}

}  // namespace
}  // namespace vtdb::test
