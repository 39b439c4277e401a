#pragma once

#include <optional>

namespace vtdb {

// The entry points of vv3d_propwin.dll, the only reader of the part files' own format. A negative
// result is a failure.
struct ModelLibrary {
  // The length of every text buffer that it fills.
  static constexpr int kTextLength = 1024;

  struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
  };

  void(__stdcall* Vmi_SetMessageSwitch)(int on);
  void(__stdcall* Vmi_Initialize)();
  void(__stdcall* Vmi_SetExtEnv)(int setting, int value);
  int(__stdcall* Vmi_GetBoundaryFromFileEx)(const wchar_t* path, Point* minimum, Point* maximum,
                                            Point*, Point*);
  int(__stdcall* Vmi_OpenExtendBlock)(const wchar_t* path, int mode, int*, wchar_t* text, int*);
  // Stores the block's size in bytes; 0 when the open file has no such block under that selector.
  int(__stdcall* Vmi_GetExtendBlockEx)(int selector, int block_id, int* size);
  int(__stdcall* Vmi_GetExtendBlockDataEx)(int selector, int block_id, void* block);
  void(__stdcall* Vmi_CloseExtendBlock)();
  int(__stdcall* Vmi_GetFileAttribute)(const wchar_t* path, wchar_t* maker, wchar_t* attributes);
  void(__stdcall* Vmi_TerminateDraw)();
  void(__stdcall* Vmi_Terminate)();
};

// Loads it by its name, for the rest of the process. No value when the system does not find it or
// it lacks an entry point; it is not left loaded then.
std::optional<ModelLibrary> LoadModelLibrary();

}  // namespace vtdb
