// The entry points that select.

#include "frame/guard.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

int __stdcall VTDB_SelectDB2(int kind, int* folder1_ids, int folder1_count, int* folder2_ids,
                             int folder2_count, int* folder3_ids, int folder3_count,
                             int* exclude1_ids, int exclude1_count, int* exclude2_ids,
                             int exclude2_count, int* exclude3_ids, int exclude3_count, int sort,
                             int with_online_rows) {
  return VTDB_SelectDB2Ex(kind, folder1_ids, folder1_count, folder2_ids, folder2_count, folder3_ids,
                          folder3_count, exclude1_ids, exclude1_count, exclude2_ids, exclude2_count,
                          exclude3_ids, exclude3_count, sort, with_online_rows,
                          ResultSet::kNoSelectionId);
}

int __stdcall VTDB_SelectDB2Ex(int kind, int* folder1_ids, int folder1_count, int* folder2_ids,
                               int folder2_count, int* folder3_ids, int folder3_count,
                               int* exclude1_ids, int exclude1_count, int* exclude2_ids,
                               int exclude2_count, int* exclude3_ids, int exclude3_count, int sort,
                               int with_online_rows, int selection_id) {
  return VTDB_SelectDB4Ex(kind, folder1_ids, folder1_count, folder2_ids, folder2_count, folder3_ids,
                          folder3_count, nullptr, 0, exclude1_ids, exclude1_count, exclude2_ids,
                          exclude2_count, exclude3_ids, exclude3_count, sort, with_online_rows,
                          /*join_level4=*/0, selection_id);
}

int __stdcall VTDB_SelectDB4(int kind, int* folder1_ids, int folder1_count, int* folder2_ids,
                             int folder2_count, int* folder3_ids, int folder3_count,
                             int* folder4_ids, int folder4_count, int* exclude1_ids,
                             int exclude1_count, int* exclude2_ids, int exclude2_count,
                             int* exclude3_ids, int exclude3_count, int sort, int with_online_rows,
                             int join_level4) {
  return VTDB_SelectDB4Ex(kind, folder1_ids, folder1_count, folder2_ids, folder2_count, folder3_ids,
                          folder3_count, folder4_ids, folder4_count, exclude1_ids, exclude1_count,
                          exclude2_ids, exclude2_count, exclude3_ids, exclude3_count, sort,
                          with_online_rows, join_level4, ResultSet::kNoSelectionId);
}

int __stdcall VTDB_SelectDB4Ex(int kind, int* folder1_ids, int folder1_count, int* folder2_ids,
                               int folder2_count, int* folder3_ids, int folder3_count,
                               int* folder4_ids, int folder4_count, int* exclude1_ids,
                               int exclude1_count, int* exclude2_ids, int exclude2_count,
                               int* exclude3_ids, int exclude3_count, int sort,
                               int with_online_rows, int join_level4, int selection_id) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const FolderChoice folders{
        ToIdList(folder1_ids, folder1_count),   ToIdList(folder2_ids, folder2_count),
        ToIdList(folder3_ids, folder3_count),   ToIdList(folder4_ids, folder4_count),
        ToIdList(exclude1_ids, exclude1_count), ToIdList(exclude2_ids, exclude2_count),
        ToIdList(exclude3_ids, exclude3_count)};
    return lib.selector().Select({kind, folders, sort, with_online_rows != 0, join_level4 != 0},
                                 NameSource::kMaps, selection_id);
  });
}

int __stdcall VTDB_SelectDB(int kind, int* folder1_ids, int folder1_count, int* folder2_ids,
                            int folder2_count, int* folder3_ids, int folder3_count,
                            int* exclude1_ids, int exclude1_count, int* exclude2_ids,
                            int exclude2_count, int* exclude3_ids, int exclude3_count, int sort,
                            int with_online_rows) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const FolderChoice folders{
        ToIdList(folder1_ids, folder1_count),   ToIdList(folder2_ids, folder2_count),
        ToIdList(folder3_ids, folder3_count),   {},
        ToIdList(exclude1_ids, exclude1_count), ToIdList(exclude2_ids, exclude2_count),
        ToIdList(exclude3_ids, exclude3_count)};
    return lib.selector().Select({kind, folders, sort, with_online_rows != 0}, NameSource::kJoins);
  });
}

int __stdcall VTDB_PushSelectParam() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return lib.selector().PushSelectParam(); });
}

int __stdcall VTDB_PopSelectParam() {
  return WithLibrary(0, [](CVTDB_Lib& lib) { return lib.selector().PopSelectParam(); });
}

void __stdcall VTDB_HideRMode(int hide) {
  WithLibrary([&](CVTDB_Lib& lib) { lib.selector().set_hide_r_mode(hide != 0); });
}
