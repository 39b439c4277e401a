// The entry points that keep the catalogue in step with the files on disk.

#include "frame/guard.h"
#include "indexing/clean_up.h"
#include "indexing/file_presence.h"
#include "indexing/folder_numbers.h"
#include "indexing/folder_registration.h"
#include "indexing/parts_info.h"
#include "platform/canonical_path.h"
#include "platform/text.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

// A path is compared in the form that Windows resolves it to; it is made once, here. A path
// relative to the data folder, as a selection row gives it, is taken below that folder.
std::wstring Path(CVTDB_Lib& lib, const wchar_t* path) {
  return CanonicalPathIn(OrEmpty(path), lib.host().common_data_path);
}

FileChange::File ChangedFile(CVTDB_Lib& lib, const wchar_t* path, const int* folder4_id, int row) {
  return {Path(lib, path), folder4_id ? *folder4_id : 0, row};
}

}  // namespace

int __stdcall VTDB_AddFolder(const wchar_t* path) {
  return WithLibrary(
      0, [&](CVTDB_Lib& lib) { return path && AddFolder(lib.index_context(), Path(lib, path)); });
}

int __stdcall VTDB_AddFolderForQELEvent(const wchar_t* path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return path && AddFolderForQELEvent(lib.index_context(), Path(lib, path));
  });
}

int __stdcall VTDB_AddPartsEx(const wchar_t* path) {
  return WithLibrary(0,
                     [&](CVTDB_Lib& lib) { return lib.file_adder().AddPartsEx(Path(lib, path)); });
}

int __cdecl VTDB_AddFiles(int kind, int level, int folder_id) {
  return WithLibrary(
      0, [&](CVTDB_Lib& lib) { return lib.file_adder().AddFiles(kind, level, folder_id); });
}

int __stdcall VTDB_UpdateIndex4(int mode, const wchar_t* old_path, const int* old_folder4_id,
                                const wchar_t* new_path, const int* new_folder4_id,
                                const wchar_t* side_car_path, int old_row, int new_row) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return lib.reindexer().UpdateIndex4(
        {static_cast<FileChange::Mode>(mode), ChangedFile(lib, old_path, old_folder4_id, old_row),
         ChangedFile(lib, new_path, new_folder4_id, new_row), Path(lib, side_car_path)});
  });
}

int __stdcall VTDB_UpdateIndex(int mode, const wchar_t* old_path, const wchar_t* new_path,
                               const wchar_t* side_car_path, int old_row, int new_row) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return lib.reindexer().UpdateIndex(
        {static_cast<FileChange::Mode>(mode), ChangedFile(lib, old_path, nullptr, old_row),
         ChangedFile(lib, new_path, nullptr, new_row), Path(lib, side_car_path)});
  });
}

int __cdecl VTDB_UpdatePartsInfo(const wchar_t* path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return UpdatePartsInfo(lib.index_context(), lib.record_builder(), Path(lib, path));
  });
}

int __cdecl VTDB_UpdateFileExists(int kind, int level, int folder_id) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return UpdateFileExists(lib.index_context(), kind, level, folder_id);
  });
}

int __stdcall VTDB_UpdateFileExistsAll() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return UpdateFileExistsAll(lib.index_context()); });
}

int __stdcall VTDB_DeleteNonExistentFolderRecords() {
  return WithLibrary(
      0, [](CVTDB_Lib& lib) { return DeleteNonExistentFolderRecords(lib.index_context()); });
}

int __stdcall VTDB_DeleteNonExistentPartsRecords() {
  return WithLibrary(
      0, [](CVTDB_Lib& lib) { return DeleteNonExistentPartsRecords(lib.index_context()); });
}

int __stdcall VTDB_UpdateFolderNumber() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return UpdateFolderNumber(lib.database()); });
}
