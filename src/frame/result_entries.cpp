// The entry points that read a result's rows, and a file's attributes by its name.

#include "frame/guard.h"
#include "platform/canonical_path.h"
#include "platform/text.h"
#include "selection/attributes.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

namespace {

int GetAt(int index, int* absent, wchar_t* file_name, wchar_t* folder_path, wchar_t* display_name,
          int* width, int* depth, int* height, int* folder4_id) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    const auto row = lib.results().GetAt(index);
    if (!row) return 0;
    CopyToBuffer(row->file_name, file_name, MAX_PATH);
    CopyToBuffer(row->folder_path, folder_path, MAX_PATH);
    CopyToBuffer(row->display_name, display_name, MAX_PATH);
    SetOutput(absent, !row->file_exist);
    SetOutput(width, row->width);
    SetOutput(depth, row->depth);
    SetOutput(height, row->height);
    SetOutput(folder4_id, row->folder4_id);
    return 1;
  });
}

}  // namespace

int __stdcall VTDB_GetAt(int index, int* absent, wchar_t* file_name, wchar_t* folder_path,
                         wchar_t* display_name) {
  return VTDB_GetAtWithFolder4(index, absent, file_name, folder_path, display_name, nullptr);
}

int __stdcall VTDB_GetAtWithFolder4(int index, int* absent, wchar_t* file_name,
                                    wchar_t* folder_path, wchar_t* display_name, int* folder4_id) {
  return GetAt(index, absent, file_name, folder_path, display_name, nullptr, nullptr, nullptr,
               folder4_id);
}

void __stdcall VTDB_GetAtWithSize(int index, int* absent, wchar_t* file_name, wchar_t* folder_path,
                                  wchar_t* display_name, int* width, int* depth, int* height) {
  GetAt(index, absent, file_name, folder_path, display_name, width, depth, height, nullptr);
}

int __stdcall VTDB_GetAttr(int index, wchar_t* summary, wchar_t* maker, wchar_t* series,
                           wchar_t* name, wchar_t* model, wchar_t* color, wchar_t* price,
                           wchar_t* /*unused*/, wchar_t* width, wchar_t* depth, wchar_t* height,
                           wchar_t* special, wchar_t* material, wchar_t* remark, wchar_t* style,
                           wchar_t* url, int right_hand) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return GetAttr(lib.results(), index, right_hand != 0, lib.database(), lib.host(),
                   {summary, maker, series, name, model, color, price, width, depth, height,
                    special, material, remark, style, url});
  });
}

Gdiplus::Bitmap* __stdcall VTDB_GetThumbnail(int index) {
  return WithLibrary<Gdiplus::Bitmap*>(
      nullptr, [&](CVTDB_Lib& lib) { return ForHost(lib.results().GetThumbnail(index)); });
}

int __stdcall VTDB_GetIndex(const wchar_t* path) {
  return WithLibrary(-1, [&](CVTDB_Lib& lib) {
    return path ? lib.results().GetIndex(CanonicalPathIn(path, lib.host().common_data_path),
                                         lib.host().common_data_path)
                : -1;
  });
}

int __stdcall VTDB_GetAttrFromFileName(const wchar_t* path, wchar_t* display_name, wchar_t* summary,
                                       wchar_t* maker, wchar_t* series, wchar_t* name,
                                       wchar_t* model, wchar_t* color, wchar_t* price,
                                       wchar_t* width, wchar_t* depth, wchar_t* height,
                                       wchar_t* special, wchar_t* material, wchar_t* remark,
                                       wchar_t* style, wchar_t* url, int* thumbnail) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    if (!path) return 0;
    RowStorage storage;
    const auto row = GetAttrFromFileName(lib.database(), lib.host(), path, storage);
    if (!row) return 0;
    CopyToBuffer(row->display_name, display_name, MAX_PATH);
    CopyAttributes(*row, {summary, maker, series, name, model, color, price, width, depth, height,
                          special, material, remark, style, url});
    if (thumbnail) *thumbnail = reinterpret_cast<int>(BitmapFromMemory(row->thumbnail).release());
    return 1;
  });
}

int __cdecl VTDB_GetCloudIDByFileName(const wchar_t* path, wchar_t* cloud_id) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    constexpr int kIdLength = 8;  // the host's buffer has one more, which is cleared as well
    const auto id = path ? GetCloudIDByFileName(lib.database(), path) : std::nullopt;
    if (id && cloud_id) {
      CopyToBuffer(*id, cloud_id, kIdLength);
      cloud_id[kIdLength] = L'\0';
    }
    return id.has_value();
  });
}
