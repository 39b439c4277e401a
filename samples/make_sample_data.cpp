// Fills a data folder with a few parts and materials, and enters their makers in a catalogue, as
// the online update would have.
//
//   make_sample_data <catalogue file> <data folder>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "database/statement.h"
#include "samples/sample_files.h"

using namespace vtdb;
using namespace vtdb::samples;

namespace {

constexpr wchar_t kFurnitureMaker[] = L"山田家具";
constexpr wchar_t kFloorMaker[] = L"みどり建材";

constexpr struct {
  const wchar_t* path;
  const wchar_t* name;
  const wchar_t* model;
  const wchar_t* price;
  float width, depth, height;
  std::uint32_t rgb;
} kParts[] = {
    {L"01Living/01Seating/01Sofas/Sofa 2P", L"2人掛けソファ", L"SF-20", L"79800", 1500, 850, 780,
     kBlueRgb},
    {L"01Living/01Seating/01Sofas/Sofa 3P", L"3人掛けｿﾌｧ", L"SF-30", L"118000", 2100, 850, 780,
     kBlackRgb},
    {L"01Living/01Seating/02Chairs/Armchair", L"ひじ掛け椅子", L"CH-05", L"24800", 620, 600, 820,
     kRedRgb},
    {L"01Living/02Tables/Coffee table", L"ローテーブル", L"TB-11", L"19800", 1000, 500, 380,
     kBrownRgb},
    {L"03Office/03Desks/Meeting table", L"会議テーブル", L"TB-80", L"96000", 2400, 1200, 720,
     kWhiteRgb},
    {L"03Office/03Desks/Writing desk", L"平机", L"DK-12", L"42000", 1200, 700, 720, kBrownRgb}};

constexpr struct {
  const wchar_t* path;
  const wchar_t* name;
  int price;
  std::uint32_t rgb;
} kMaterials[] = {{L"01Floors/01Wood/Oak", L"オーク無垢材", 12800, kBrownRgb},
                  {L"01Floors/02Tatami/Tatami", L"琉球畳", 9800, kGreenRgb},
                  {L"02Walls/Plaster", L"漆喰", 4200, kWhiteRgb}};

void Write(std::filesystem::path path, const wchar_t* extension, const Bytes& bytes) {
  path += extension;
  std::filesystem::create_directories(path.make_preferred().parent_path());
  std::ofstream file;
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.open(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  file.close();
}

void WriteFiles(const std::filesystem::path& folder) {
  for (const auto& part : kParts) {
    const Chunk texts = Block621({.name = part.name,
                                  .style = L"モダン",
                                  .maker = kFurnitureMaker,
                                  .model = part.model,
                                  .price = part.price});
    Write(folder / L"PARTS" / part.path, L".v3d",
          PartFile({part.width, part.depth, part.height, {texts}, PartPng(part.rgb)}));
  }
  for (const auto& material : kMaterials) {
    Write(folder / L"TEXTURE" / material.path, L".vtb",
          MaterialFile(TextureBmp(material.rgb),
                       {WideEntry(L"名称U", material.name), WideEntry(L"メーカー名U", kFloorMaker),
                        PriceEntry(material.price)}));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) try {
  if (argc != 3) throw std::runtime_error("usage: make_sample_data <catalogue file> <data folder>");
  Connection catalog(std::filesystem::absolute(argv[1]));
  Execute(catalog, "INSERT INTO MakerTable (MAKER_ID, JP, EN) VALUES (1, ?, ?), (2, ?, ?)",
          kFurnitureMaker, L"Yamada Furniture", kFloorMaker, L"Midori Materials");
  WriteFiles(argv[2]);
  return 0;
} catch (const std::exception& error) {
  std::puts(error.what());
  return 1;
}
