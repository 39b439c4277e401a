// The entry points of the filter slots, their choices and the size dialog.

#include "frame/guard.h"
#include "platform/text.h"
#include "selection/custom_size_dialog.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

int __stdcall VTDB_SetFilter(int slot, const wchar_t* text) {
  return WithLibrary(0,
                     [&](CVTDB_Lib& lib) { return lib.filters().SetFilter(slot, OrEmpty(text)); });
}

int __stdcall VTDB_SetFilterByID(int slot, int id) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) { return lib.filters().SetFilterByID(slot, id); });
}

void __stdcall VTDB_DeleteFilter(int slot) {
  WithLibrary([&](CVTDB_Lib& lib) { lib.filters().DeleteFilter(slot); });
}

void __stdcall VTDB_ResetFilter() {
  WithLibrary([](CVTDB_Lib& lib) { lib.filters().ResetFilter(); });
}

int __stdcall VTDB_ListUpFilterByID(int slot, const int* folder1_ids, int folder1_count,
                                    const int* folder2_ids, int folder2_count,
                                    const int* folder3_ids, int folder3_count,
                                    const int* exclude1_ids, int exclude1_count,
                                    const int* exclude2_ids, int exclude2_count,
                                    const int* exclude3_ids, int exclude3_count) {
  return VTDB_ListUpFilterByID4(slot, folder1_ids, folder1_count, folder2_ids, folder2_count,
                                folder3_ids, folder3_count, nullptr, 0, exclude1_ids,
                                exclude1_count, exclude2_ids, exclude2_count, exclude3_ids,
                                exclude3_count);
}

int __stdcall VTDB_ListUpFilterByID4(int slot, const int* folder1_ids, int folder1_count,
                                     const int* folder2_ids, int folder2_count,
                                     const int* folder3_ids, int folder3_count,
                                     const int* folder4_ids, int folder4_count,
                                     const int* exclude1_ids, int exclude1_count,
                                     const int* exclude2_ids, int exclude2_count,
                                     const int* exclude3_ids, int exclude3_count) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const FolderChoice folders{
        ToIdList(folder1_ids, folder1_count),   ToIdList(folder2_ids, folder2_count),
        ToIdList(folder3_ids, folder3_count),   ToIdList(folder4_ids, folder4_count),
        ToIdList(exclude1_ids, exclude1_count), ToIdList(exclude2_ids, exclude2_count),
        ToIdList(exclude3_ids, exclude3_count)};
    return lib.filter_choices().ListUpFilterByID(slot, folders);
  });
}

int __stdcall VTDB_FilterGetAt(int slot, int index, wchar_t* text, int text_length) {
  return WithLibrary(-1, [&](CVTDB_Lib& lib) {
    const FilterChoice choice = lib.filter_choices().FilterGetAt(slot, index);
    if (choice.text) CopyToBuffer(*choice.text, text, text_length);
    return choice.value;
  });
}

Gdiplus::Bitmap* __stdcall VTDB_GetFilterImage(int slot, int index) {
  return WithLibrary<Gdiplus::Bitmap*>(nullptr, [&](CVTDB_Lib& lib) {
    return ForHost(lib.filter_choices().GetFilterImage(slot, index));
  });
}

int __stdcall VTDB_CustomSizeFilterDialog(int x, int y, int* min_width, int* max_width,
                                          int* min_depth, int* max_depth, int* min_height,
                                          int* max_height) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto range = [](const int* minimum, const int* maximum) {
      return SizeRange{minimum ? *minimum : SizeRange::kNone,
                       maximum ? *maximum : SizeRange::kNone};
    };
    const auto typed = CustomSizeFilterDialog(
        lib.host().owner_window, {x, y},
        {range(min_width, max_width), range(min_depth, max_depth), range(min_height, max_height)});
    if (!typed) return 0;
    const auto& [width, depth, height] = *typed;
    SetOutput(min_width, width.minimum);
    SetOutput(max_width, width.maximum);
    SetOutput(min_depth, depth.minimum);
    SetOutput(max_depth, depth.maximum);
    SetOutput(min_height, height.minimum);
    SetOutput(max_height, height.maximum);
    return 1;
  });
}

int __stdcall VTDB_CustomFilterDialog(int slot, int x, int y, wchar_t* text, int text_length) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto typed = CustomFilterDialog(lib.host().owner_window, {x, y}, lib.filters(), slot);
    if (typed) CopyToBuffer(*typed, text, text_length);
    return typed.has_value();
  });
}
