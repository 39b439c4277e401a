// The entry points of the estimation export.

#include "export/estimation_export.h"
#include "export/folder_browser.h"
#include "frame/guard.h"
#include "platform/text.h"
#include "vtdb/vtdb.h"

using namespace vtdb;

int __stdcall VTDB_EstOut(HWND owner, int ask_format) {
  return WithLibrary(0, [&](CVTDB_Lib& lib) {
    return EstOut(lib.module().product, lib.host(), owner, ask_format != 0);
  });
}

int __stdcall VTDB_SelectFolder(HWND owner, wchar_t* path, const wchar_t* instruction,
                                const wchar_t* title, const wchar_t* initial_folder) {
  return WithLibrary(0, [&](CVTDB_Lib&) {
    const auto folder = SelectFolder(owner, {.instruction = OrEmpty(instruction),
                                             .title = OrEmpty(title),
                                             .initial_folder = OrEmpty(initial_folder)});
    if (folder) CopyToBuffer(*folder, path, MAX_PATH);
    return folder.has_value();
  });
}
