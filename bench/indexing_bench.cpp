/*
 * Times how the library adds part files to a catalogue and how it brings the presence marks of
 * existing rows up to date. The walk group writes 2,000 part files, reads and decodes them bare as
 * the floor, then lets the library walk them, first into the site's initial catalogue and then
 * into a generated one of 50,000 rows. The presence group compares two catalogue sizes with each
 * other. Queries after the timed work confirm that the rows came out right.
 */
#include <vector>

#include "bench.h"
#include "generated_catalog.h"
#include "indexing/thumbnail.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/text.h"
#include "product/registry.h"
#include "samples/sample_files.h"
#include "support/dll.h"

namespace vtdb::test {
namespace {

using namespace samples;

constexpr int kFiles = 2000;
constexpr int kFolders = 20;
constexpr int kSmallCatalog = 5'000;
constexpr int kLargeCatalog = 50'000;
// The generated catalogues have nothing under this level-1 folder.
constexpr int kFittingsId = 6;

// The library would put the registered data folder in upper case, and Wine would then search each
// folder on the way for it. The floor has no such cost.
void Init(Dll& dll, const Site& site) {
  dll.Init(site);
  API(VTDB_SetCommonDataPath)(site.data_folder().c_str());
}

// File n goes to folder n % 20, so the first 20 paths returned lie in 20 different folders.
// TimeWalks relies on this when it registers one path for each folder.
std::vector<std::wstring> WriteParts(const Site& site) {
  const Bytes previews[] = {PartPng(kBrownRgb), PartPng(kBlueRgb), PartPng(kWhiteRgb)};
  std::vector<std::wstring> paths;
  for (int number = 0; number < kFiles; ++number) {
    const PartTexts texts{.series = Format(L"シリーズ%d", number % 50),
                          .name = Format(L"引き戸%d", number),
                          .style = L"モダン",
                          .maker = Format(L"メーカー%d", number % 30),
                          .model = Format(L"D-%d", number),
                          .price = L"48000"};
    paths.push_back(Format(L"%s\\PARTS\\06FITTINGS\\DOORS\\TYPE%d\\door%d.v3d", site.data_folder(),
                           number % kFolders, number));
    WriteFileBytes(
        paths.back(),
        PartFile({800, 40, 2000, {Block621(texts)}, previews[number % std::size(previews)]}));
  }
  return paths;
}

// The floor for a walk: whole-file reads and thumbnail decodes, one after another, with no
// database. COM and GDI+ are started once, before the loop.
void ReadAndDecode(const std::vector<std::wstring>& paths) {
  const ComApartment com;
  const GdiplusSession gdiplus;
  for (const std::wstring& path : paths) {
    const ReadableFile file = ReadableFile::Open(path).value();
    const Bytes bytes = file.Read(0, file.size()).value();
    Check(BitmapFromMemory(ReadPartThumbnail(ByteSource::Of(bytes), true)) != nullptr, "decoding");
  }
}

struct WalkSeconds {
  double first;
  double again;
};

WalkSeconds TimeWalks(const Site& site, const std::vector<std::wstring>& paths) {
  Dll dll;
  Init(dll, site);
  for (int folder = 0; folder < kFolders; ++folder) {
    Check(API(VTDB_AddFolder)(paths[folder].c_str()) == 1, "registering a folder");
  }
  const auto walk = [&] { Check(API(VTDB_AddFiles)(0, 1, kFittingsId) == 1, "walking"); };
  // Braces evaluate from left to right, so the first walk, which adds the files, is over before
  // the three repeats that find them already there.
  const WalkSeconds seconds{Seconds(walk), BestSeconds(3, walk)};
  // After four walks there must still be 2,000 rows, so the repeats added nothing twice.
  Check(site.Query("SELECT count(*) FROM MainTable WHERE KIND = 0 AND FOLDER1_ID = 6 AND "
                   "COLOR_ID > 0") == Rows{std::to_string(kFiles)},
        "adding each file once");
  return seconds;
}

// Every file of the catalogue is on disk, though empty, but for one in a hundred.
double TimePresence(int rows) {
  const Installation site;
  InstallGeneratedCatalog(site, rows);
  for (const std::string& path : site.Query(
           "SELECT PATH || FolderTable2.ORIGINAL || '\\' || FolderTable3.ORIGINAL || '\\' || "
           "MainTable.ORIGINAL FROM MainTable JOIN FolderTable1 USING (KIND, FOLDER1_ID) "
           "JOIN FolderTable2 USING (KIND, FOLDER2_ID) JOIN FolderTable3 USING (KIND, FOLDER3_ID) "
           "WHERE FILE_ID % 100 <> 0")) {
    WriteFileBytes(site.data_folder() + FromUtf8(path), {});
  }
  Dll dll;
  Init(dll, site);
  // Each timed run marks the missing hundredth as absent, so `prepare` marks it present again;
  // without that the second run would have no rows to change.
  const double seconds = BestSeconds(
      2, [&] { Check(API(VTDB_UpdateFileExistsAll)() == 1, "updating presence"); },
      [&] { site.Execute("UPDATE MainTable SET FILE_EXIST = 1 WHERE FILE_ID % 100 = 0"); });
  Check(site.Query("SELECT count(*) FROM MainTable WHERE FILE_EXIST = 0") ==
            Rows{std::to_string(rows / 100)},
        "finding the missing files");
  return seconds;
}

BENCH_GROUP(indexing_walk) {
  const Installation site;
  site.SetRegistry(HKEY_CURRENT_USER, kEnvironmentKey, L"Logging", 0);
  const std::vector<std::wstring> paths = WriteParts(site);
  const double bare = Seconds([&] { ReadAndDecode(paths); });
  const WalkSeconds empty = TimeWalks(site, paths);
  // Replaces the whole catalogue, so the rows of the earlier walks are gone and the same files on
  // disk count as new again.
  InstallGeneratedCatalog(site, kLargeCatalog);
  const WalkSeconds large = TimeWalks(site, paths);

  Report("AddFiles, 2,000 new files / reading and decoding them", empty.first, bare, 1.5);
  Report("the same into 50,000 rows / into none", large.first, empty.first, 1.5);
  Report("the same walk again / the first", empty.again, empty.first, 0.2);
}

BENCH_GROUP(indexing_presence) {
  const double large = TimePresence(kLargeCatalog);
  // Ten times the rows may take at most twelve times as long, so the cost has to grow roughly in
  // line with the rows.
  Report("UpdateFileExistsAll, 50,000 rows / 5,000 rows", large, TimePresence(kSmallCatalog), 12);
}

}  // namespace
}  // namespace vtdb::test
