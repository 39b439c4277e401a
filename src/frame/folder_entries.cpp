// The entry points of the folder tree.

#include "frame/guard.h"
#include "platform/text.h"
#include "selection/folder_paths.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

// Where the host wants one folder.
struct FolderOutput {
  void Set(int folder_id, std::wstring_view folder_name, std::wstring_view folder_disk_name) const {
    SetOutput(id, folder_id);
    CopyToBuffer(folder_name, name, name_length);
    CopyToBuffer(folder_disk_name, disk_name, disk_name_length);
  }

  int* id;
  wchar_t* name;
  int name_length;
  wchar_t* disk_name;
  int disk_name_length;
};

void SetPair(const FolderIndexEntry23& pair, int* folder1_id, const FolderOutput& level2,
             const FolderOutput& level3) {
  SetOutput(folder1_id, pair.folder1_id);
  level2.Set(pair.folder2_id, pair.name2, pair.disk_name2);
  level3.Set(pair.folder3_id, pair.name3, pair.disk_name3);
}

}  // namespace

int __cdecl VTDB_SetFolderByID(int level, int folder1_id, int folder2_id, int kind) {
  return VTDB_SetFolderByID4(level, folder1_id, folder2_id, /*folder3_id=*/0, kind);
}

int __cdecl VTDB_SetFolderByID4(int level, int folder1_id, int folder2_id, int folder3_id,
                                int kind) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return lib.folder_tree().SetFolderByID(level, {kind, folder1_id, folder2_id, folder3_id});
  });
}

int __cdecl VTDB_ResetFolder(int level, int kind) {
  WithLibrary([&](CVTDB_Lib& lib) { lib.folder_tree().ResetFolder(level, kind); });
  return 0;
}

int __stdcall VTDB_EnumFolderByID(int level, const int* folder1_ids, int folder1_count,
                                  const int* folder2_ids, int folder2_count, int kind,
                                  const int* exclude1_ids, int exclude1_count,
                                  const int* exclude2_ids, int exclude2_count,
                                  const int* exclude3_ids, int exclude3_count, int flags) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const FolderChoice folders{.folder1_in = ToIdList(folder1_ids, folder1_count),
                               .folder2_in = ToIdList(folder2_ids, folder2_count),
                               .folder1_ex = ToIdList(exclude1_ids, exclude1_count),
                               .folder2_ex = ToIdList(exclude2_ids, exclude2_count),
                               .folder3_ex = ToIdList(exclude3_ids, exclude3_count)};
    return lib.folder_tree().EnumFolderByID(level, kind, folders, flags);
  });
}

int __cdecl VTDB_GetFolderCount(int level, int kind) {
  return WithLibrary(0,
                     [&](CVTDB_Lib& lib) { return lib.folder_tree().GetFolderCount(level, kind); });
}

int __cdecl VTDB_GetFolder(int level, int index, int kind, int* id, int* id_under2, int* parent_id,
                           int* is_under2, wchar_t* name, int name_length, wchar_t* disk_name,
                           int disk_name_length, int with_level1_path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto entry = lib.folder_tree().GetFolder(level, index, kind, with_level1_path != 0);
    if (!entry) return 0;
    const FolderOutput output{id, name, name_length, disk_name, disk_name_length};
    output.Set(entry->id, entry->name, entry->disk_name);
    SetOutput(id_under2, entry->id_under2);
    SetOutput(parent_id, entry->parent_id);
    SetOutput(is_under2, entry->is_under2);
    return 1;
  });
}

int __cdecl VTDB_GetFolder23(int index, int kind, int* folder1_id, int* folder2_id, wchar_t* name2,
                             int name2_length, wchar_t* disk_name2, int disk_name2_length,
                             int* folder3_id, wchar_t* name3, int name3_length, wchar_t* disk_name3,
                             int disk_name3_length, int with_level1_path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto entry = lib.folder_tree().GetFolder23(index, kind, with_level1_path != 0);
    if (!entry) return 0;
    SetPair(*entry, folder1_id, {folder2_id, name2, name2_length, disk_name2, disk_name2_length},
            {folder3_id, name3, name3_length, disk_name3, disk_name3_length});
    return 1;
  });
}

int __cdecl VTDB_GetFolder234(int index, int kind, int* folder1_id, int* folder2_id, wchar_t* name2,
                              int name2_length, wchar_t* disk_name2, int disk_name2_length,
                              int* folder3_id, wchar_t* name3, int name3_length,
                              wchar_t* disk_name3, int disk_name3_length, int* folder4_id,
                              wchar_t* name4, int name4_length, wchar_t* disk_name4,
                              int disk_name4_length, int with_level1_path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto entry = lib.folder_tree().GetFolder234(index, kind, with_level1_path != 0);
    if (!entry) return 0;
    SetPair(*entry, folder1_id, {folder2_id, name2, name2_length, disk_name2, disk_name2_length},
            {folder3_id, name3, name3_length, disk_name3, disk_name3_length});
    const FolderOutput level4{folder4_id, name4, name4_length, disk_name4, disk_name4_length};
    level4.Set(entry->folder4_id, entry->name4, entry->disk_name4);
    return 1;
  });
}

int __cdecl VTDB_GetFolder4(const wchar_t* path, int is_texture, int* folder4_id, wchar_t* name,
                            int name_length) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto folder =
        GetFolder4(lib.database(), lib.host(), OrEmpty(path),
                   is_texture ? kKindMaterial : kKindPart, folder4_id ? *folder4_id : -1);
    if (!folder) return 0;
    SetOutput(folder4_id, folder->id);
    CopyToBuffer(folder->name, name, name_length);
    return 1;
  });
}

int __stdcall VTDB_GetFolderNameByID(int kind, int level, int id, int* parent_id, wchar_t* name,
                                     int name_length, wchar_t* disk_name, int disk_name_length,
                                     int with_path) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const int folder1_id = level == 2 && parent_id ? *parent_id : -1;
    const auto folder = GetFolderNameByID(lib.database(), lib.host(), kind, level, id, folder1_id,
                                          with_path != 0, lib.module().product.switches.edition_d);
    if (!folder) return 0;
    CopyToBuffer(folder->name, name, name_length);
    CopyToBuffer(folder->disk_name, disk_name, disk_name_length);
    if (folder->parent_id) SetOutput(parent_id, *folder->parent_id);
    return 1;
  });
}
