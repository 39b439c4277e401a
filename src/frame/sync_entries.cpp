// The entry points of the synchronisation with the online service.

#include "frame/guard.h"
#include "online/sync/folder_completion.h"
#include "online/sync/master_tables.h"
#include "online/sync/office_palette.h"
#include "platform/text.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

std::optional<std::wstring> IfGiven(const wchar_t* text) {
  if (!text) return {};
  return text;
}

void StoreCount(std::optional<int> count, int* output) {
  if (count && output) *output = *count;
}

int UpdateMasks(const wchar_t* since, MaskLevel level) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return UpdateMaskFolderFromWeb(lib.updater().context(), OrEmpty(since), level);
  });
}

}  // namespace

int __stdcall VTDB_PVSelectPartsCount(const wchar_t* since, int from, int v3d, int vtb, int bac,
                                      const wchar_t* language, int* parts, int* materials,
                                      int* others) {
  if (!HasLibrary()) return 1;
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const Fetched<ContentCounts> counts =
        lib.updater().context().service.PVSelectPartsCount({.since = std::wstring(OrEmpty(since)),
                                                            .from = from != 0,
                                                            .v3d = v3d != 0,
                                                            .vtb = vtb != 0,
                                                            .bac = bac != 0,
                                                            .language = IfGiven(language)});
    StoreCount(counts.list.parts, parts);
    StoreCount(counts.list.materials, materials);
    StoreCount(counts.list.others, others);
    return counts.answered();
  });
}

int __stdcall VTDB_UpdateDBAll(int show_progress) {
  return WithLibrary(1, [&](CVTDB_Lib& lib) {
    return lib.updater().UpdateDBAll({.show_progress = show_progress != 0});
  });
}

int __stdcall VTDB_UpdateDBAllForDev(int show_progress, const wchar_t* since, int from, int v3d,
                                     int vtb, const wchar_t* language, int refresh_thumbnails,
                                     int ignore_dates) {
  return WithLibrary(1, [&](CVTDB_Lib& lib) {
    return lib.updater().UpdateDBAll(
        {.show_progress = show_progress != 0,
         .force = true,
         .since = IfGiven(since),
         .options = {.from = from != 0,
                     .v3d = v3d != 0,
                     .vtb = vtb != 0,
                     .language = IfGiven(language),
                     .refresh = {.refresh_thumbnails = refresh_thumbnails != 0,
                                 .ignore_dates = ignore_dates != 0}}});
  });
}

int __stdcall VTDB_UpdateStartUpDBAll() {
  WithLibrary([](CVTDB_Lib& lib) { lib.updater().UpdateStartUpDBAll(); });
  return 1;
}

void __stdcall VTDB_CountUp(int) {}

int __stdcall VTDB_UpdatePopularity(int) { return 1; }

int __stdcall VTDB_UploadPopularity() { return 1; }

int __stdcall VTDB_CreateTableForOfficePalette() {
  return WithLibrary(
      0, [](CVTDB_Lib& lib) { return CreateTableForOfficePalette(lib.updater().context()); });
}

int __stdcall VTDB_UpdateFolderAll(int online) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return UpdateFolderTableAll(lib.updater().context(), online != 0);
  });
}

int __stdcall VTDB_UpdateMaskFolder2(const wchar_t* since) {
  return UpdateMasks(since, MaskLevel::kFolder2);
}

int __stdcall VTDB_UpdateMaskFolder3(const wchar_t* since) {
  return UpdateMasks(since, MaskLevel::kFolder3);
}
