// The entry points of the library's life cycle and of the catalogue file.

#include "database/compaction.h"
#include "database/ids.h"
#include "frame/guard.h"
#include "platform/canonical_path.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/text.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

void Initialize(const char* product_code, const wchar_t* database_path, HWND owner, int language,
                bool load_maps) {
  Guarded([&] {
    TheApp().CreateLibrary(
        {.product_code = FromCodePage(product_code ? product_code : "", kCodePageJapanese),
         .database_path = std::wstring(OrEmpty(database_path)),
         .owner_window = owner,
         .language = language,
         .load_maps = load_maps});
  });
}

}  // namespace

void __stdcall VTDB_Init(const char* product_code, const wchar_t* database_path, HWND owner) {
  Initialize(product_code, database_path, owner, TheApp().state().product.module_language,
             /*load_maps=*/false);
}

void __stdcall VTDB_Init2(const char* product_code, const wchar_t* database_path, HWND owner,
                          int language) {
  Initialize(product_code, database_path, owner, language, /*load_maps=*/true);
}

void __stdcall VTDB_Terminate() {
  Guarded([] { TheApp().DestroyLibrary(); });
}

void __stdcall VTDB_ReloadMap() {
  WithLibrary([](CVTDB_Lib& lib) { ReloadMap(lib.database(), lib.host(), lib.module().maps); });
}

int __stdcall VTDB_SetCommonDataPath(const wchar_t* path) {
  if (!HasLibrary()) return 0;
  return WithLibrary(1, [&](CVTDB_Lib& lib) {
    const bool fits = path && OrEmpty(path).size() <= kMaxPathLength;
    lib.host().common_data_path = fits ? CanonicalPath(path) : L"";
    return fits ? 0 : 1;
  });
}

void __stdcall VTDB_SetParent(HWND owner) {
  WithLibrary([&](CVTDB_Lib& lib) { lib.host().owner_window = owner; });
}

int __stdcall VTDB_ConnectDB() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return lib.database().DB_Init(); });
}

void __stdcall VTDB_DbOpen() {
  WithLibrary([](CVTDB_Lib& lib) { lib.database().DbOpen(); });
}

void __stdcall VTDB_DbClose() { VTDB_DisconnectDB(); }

int __stdcall VTDB_DisconnectDB() {
  return WithLibrary(0, [](CVTDB_Lib& lib) {
    lib.database().DisconnectDB();
    return 1;
  });
}

int __stdcall VTDB_CompactDatabase() {
  if (!HasLibrary()) return 1;
  return WithLibrary(
      0, [](CVTDB_Lib& lib) { return CompactDatabase(lib.database().path(), lib.module().log); });
}

int __stdcall VTDB_GetIDFromTable(int kind, int level, const wchar_t* name) {
  return WithLibrary(-1, [&](CVTDB_Lib& lib) {
    return name ? GetIDFromTableEX(lib.database(), kind, level, name) : -1;
  });
}

void __stdcall VTDB_FolderNameConvert(int level, const wchar_t* disk_name, wchar_t* name,
                                      int name_length) {
  WithLibrary([&](CVTDB_Lib& lib) {
    FolderNames& names = lib.module().folder_names;
    names.Load(lib.database(), lib.host());
    if (disk_name) CopyToBuffer(names.FolderNameConvert(level, disk_name), name, name_length);
  });
}

void __stdcall VTDB_ClearMaker() {
  WithLibrary([](CVTDB_Lib& lib) { lib.maker_name_map().clear(); });
}

int __stdcall VTDB_UpdateMaker() {
  return WithLibrary(
      0, [](CVTDB_Lib& lib) { return UpdateMaker(lib.database(), lib.maker_name_map()); });
}
