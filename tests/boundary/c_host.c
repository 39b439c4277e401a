/* A host in C, written as the host's guide tells one to be: the guide's blocks of C are its own
 * code, and it reaches the functions with C++ names as the guide's table says, so that a wrong word
 * there fails the build or the test. It is built twice, from the installed files: by MinGW, linked
 * with libvtdb_lib.dll.a, and by clang for Microsoft's ABI, linked with vtdb_lib.lib. Its caller
 * has indexed one material, TEXTURE\01FLOORS\Oak.vtb. */

/* The guide's declarations, with <windows.h>. */
#include "guide_c1.inc"

#ifndef _MSC_VER
__declspec(dllimport) int __stdcall VTDB_SelectDB2(
    int kind, int* folder1_ids, int folder1_count, int* folder2_ids, int folder2_count,
    int* folder3_ids, int folder3_count, int* exclude1_ids, int exclude1_count, int* exclude2_ids,
    int exclude2_count, int* exclude3_ids, int exclude3_count, int sort, int with_online_rows);
#endif
__declspec(dllimport) int __stdcall VTDB_SetCommonDataPath(const wchar_t* path);
__declspec(dllimport) int __stdcall VTDB_GetAttrFromFileName(
    const wchar_t* path, wchar_t* display_name, wchar_t* summary, wchar_t* maker, wchar_t* series,
    wchar_t* name, wchar_t* model, wchar_t* color, wchar_t* price, wchar_t* width, wchar_t* depth,
    wchar_t* height, wchar_t* special, wchar_t* material, wchar_t* remark, wchar_t* style,
    wchar_t* url, int* thumbnail);

typedef void(__stdcall* Init2Function)(const char* product_code, const wchar_t* database_path,
                                       HWND owner, int language);
typedef int(__stdcall* SelectDB2Function)(int kind, int* folder1_ids, int folder1_count,
                                          int* folder2_ids, int folder2_count, int* folder3_ids,
                                          int folder3_count, int* exclude1_ids, int exclude1_count,
                                          int* exclude2_ids, int exclude2_count, int* exclude3_ids,
                                          int exclude3_count, int sort, int with_online_rows);

/* The bitmap as the guide lays it out. */
#include "guide_c3.inc"

/* What this host takes of GDI+'s flat API, from the gdiplus.dll that the library has loaded. */
struct GdiplusStartupInput {
  unsigned version;
  void* debug_event_callback;
  int suppress_background_thread;
  int suppress_external_codecs;
};

struct FlatGdiplus {
  int(__stdcall* startup)(size_t* token, const struct GdiplusStartupInput* input, void* output);
  void(__stdcall* shutdown)(size_t token);
  int(__stdcall* dispose_image)(void* image);
  int(__stdcall* get_image_width)(void* image, unsigned* width);
  void(__stdcall* free_memory)(void* memory);
};

/* Each row of the guide's table of the nine functions with C++ names, as
 * FUNCTION(function, exported name, C symbol in libvtdb_lib.dll.a). */
#ifndef _MSC_VER
/* MinGW's import library must lead from the C symbol to the exported function. */
#define FUNCTION(function, exported, symbol) \
  extern void* const function##_import __asm__("__imp__" symbol);
#include "nine_functions.inc"
#undef FUNCTION
#define FUNCTION(function, exported, symbol) {#function, exported, symbol, &function##_import},
#else
#define FUNCTION(function, exported, symbol) {#function, exported, symbol, NULL},
#endif

static const struct {
  const char* function;
  const char* exported;
  const char* symbol;
  void* const* import;
} kNineFunctions[] = {
#include "nine_functions.inc"
};

/* Tells of a check that failed, and of the function's name where it concerns one. */
typedef void (*Failure)(const char* check, const char* name);

#define CHECK(condition)                    \
  do {                                      \
    if (!(condition)) fail(#condition, ""); \
  } while (0)

/* The rest of `text` after `prefix`, or NULL when `text` does not begin with it. */
static const char* After(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    if (*text != *prefix) return NULL;
  }
  return text;
}

/* Whether a row's exported name and C symbol are those of its function, so that a wrong name in
 * the first column cannot pass unseen. */
static int NamesItsFunction(const char* function, const char* exported, const char* symbol) {
  const char* const decorated = After(exported, "?");
  const char* const decoration = decorated ? After(decorated, function) : NULL;
  const char* const suffix = After(symbol, function);
  return decoration && After(decoration, "@@") && suffix && (*suffix == 0 || *suffix == '@');
}

static int SameText(const wchar_t* a, const wchar_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

/* `a` and then `b` in `joined`, which holds 520 characters. */
static void Join(const wchar_t* a, const wchar_t* b, wchar_t* joined) {
  while (*a) *joined++ = *a++;
  while (*b) *joined++ = *b++;
  *joined = 0;
}

static struct VtdbBitmap* ThumbnailOf(const wchar_t* path) {
  int thumbnail = 0;
  if (!VTDB_GetAttrFromFileName(path, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                NULL, NULL, NULL, NULL, NULL, NULL, &thumbnail)) {
    return NULL;
  }
  return (struct VtdbBitmap*)(size_t)thumbnail;
}

static int FindGdiplus(struct FlatGdiplus* gdiplus) {
  const HMODULE module = GetModuleHandleW(L"gdiplus.dll");
  *(FARPROC*)&gdiplus->startup = GetProcAddress(module, "GdiplusStartup");
  *(FARPROC*)&gdiplus->shutdown = GetProcAddress(module, "GdiplusShutdown");
  *(FARPROC*)&gdiplus->dispose_image = GetProcAddress(module, "GdipDisposeImage");
  *(FARPROC*)&gdiplus->get_image_width = GetProcAddress(module, "GdipGetImageWidth");
  *(FARPROC*)&gdiplus->free_memory = GetProcAddress(module, "GdipFree");
  return gdiplus->startup && gdiplus->shutdown && gdiplus->dispose_image &&
         gdiplus->get_image_width && gdiplus->free_memory;
}

/* The two ways of the guide to delete a bitmap that the host owns, before VTDB_Terminate. */
static void DeleteBitmaps(const struct FlatGdiplus* gdiplus, Failure fail) {
  struct VtdbBitmap* const first = ThumbnailOf(L"Oak.vtb");
  struct VtdbBitmap* const second = ThumbnailOf(L"Oak.vtb");
  unsigned width = 0;

  CHECK(first && second && first != second);
  if (!first || !second) return;
  CHECK(gdiplus->get_image_width(first->native_image, &width) == 0 && width > 0);
  CHECK(first->functions->delete_bitmap(first, 1) == first);
  CHECK(gdiplus->dispose_image(second->native_image) == 0);
  gdiplus->free_memory(second);
}

/* Terminates the library while the host's own session of GDI+ keeps a bitmap usable. */
static void TerminateKeepingABitmap(const struct FlatGdiplus* gdiplus, Failure fail) {
  const struct GdiplusStartupInput input = {1, NULL, 0, 0};
  size_t token = 0;
  struct VtdbBitmap* kept;
  unsigned width = 0;

  CHECK(gdiplus->startup(&token, &input, NULL) == 0);
  kept = ThumbnailOf(L"Oak.vtb");
  VTDB_Terminate();
  CHECK(kept);
  if (kept) {
    CHECK(gdiplus->get_image_width(kept->native_image, &width) == 0 && width > 0);
    CHECK(gdiplus->dispose_image(kept->native_image) == 0);
    gdiplus->free_memory(kept);
  }
  gdiplus->shutdown(token);
}

/* Returns after the last check; `fail` hears of each that fails. */
__declspec(dllexport) void RunCHost(const wchar_t* catalog, const wchar_t* data_folder,
                                    Failure fail) {
  const HMODULE dll = GetModuleHandleW(L"vtdb_lib.dll");
  const size_t count = sizeof kNineFunctions / sizeof kNineFunctions[0];
  size_t row;

  CHECK(count == 9);
  for (row = 0; row < count; ++row) {
    const FARPROC exported = GetProcAddress(dll, kNineFunctions[row].exported);
    if (!exported) fail("exported", kNineFunctions[row].exported);
    if (GetProcAddress(dll, kNineFunctions[row].function)) {
      fail("not exported", kNineFunctions[row].function);
    }
    if (!NamesItsFunction(kNineFunctions[row].function, kNineFunctions[row].exported,
                          kNineFunctions[row].symbol)) {
      fail("named for its function", kNineFunctions[row].function);
    }
    if (kNineFunctions[row].import && *kNineFunctions[row].import != (void*)exported) {
      fail("imported as the exported function", kNineFunctions[row].function);
    }
  }

  {
#ifdef _MSC_VER
    /* Microsoft's linker cannot link these from C. */
    const Init2Function init2 =
        (Init2Function)GetProcAddress(dll, "?VTDB_Init2@@YGXPBDPB_WPAUHWND__@@H@Z");
    const SelectDB2Function select_db2 =
        (SelectDB2Function)GetProcAddress(dll, "?VTDB_SelectDB2@@YGHHPAHH0H0H0H0H0HHH@Z");
#else
    /* MinGW's linker can. */
    const Init2Function init2 = VTDB_Init2;
    const SelectDB2Function select_db2 = VTDB_SelectDB2;
#endif
/* The guide's way to the function by its exported name: get_index. */
#include "guide_c2.inc"
    enum { kMaterials = 1, kByFolder = 0, kEnglish = 1033 };
    int absent = -1;
    wchar_t file[260];
    wchar_t folder[260];
    wchar_t path[520];
    struct FlatGdiplus gdiplus;

    CHECK(init2 && select_db2 && get_index);
    if (!init2 || !select_db2 || !get_index) return;
    init2("100", catalog, NULL, kEnglish);
    CHECK(VTDB_SetCommonDataPath(data_folder) == 0);
    CHECK(select_db2(kMaterials, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, kByFolder,
                     0) == 1);
    CHECK(VTDB_GetAt(0, &absent, file, folder, NULL) && absent == 0);
    CHECK(SameText(file, L"Oak.vtb"));
    CHECK(SameText(folder, L"\\TEXTURE\\01FLOORS\\"));
    Join(folder, file, path);
    CHECK(get_index(path) == 0);
    CHECK(get_index(path + 1) == -1);
    Join(data_folder, path, path + 260);
    CHECK(get_index(path + 260) == 0);
    if (FindGdiplus(&gdiplus)) {
      DeleteBitmaps(&gdiplus, fail);
      TerminateKeepingABitmap(&gdiplus, fail);
    } else {
      fail("GDI+ is loaded", "");
      VTDB_Terminate();
    }
  }
}
