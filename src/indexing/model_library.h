#pragma once

#include <optional>

namespace vtdb {

// The entry points of vv3d_propwin.dll, the only reader of the part files' own format. A negative
// result is a failure. An entry point that the library does not export is null: each read asks
// only for those it calls, so an older or smaller library still serves what it can.
struct ModelLibrary {
  // The length of every text buffer that it fills.
  static constexpr int kTextLength = 1024;

  struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
  };

  // Every read: settings, the bounding box, and the extend blocks up to knowing which are there.
  bool OffersEveryRead() const {
    return Vmi_SetMessageSwitch && Vmi_Initialize && Vmi_SetExtEnv && Vmi_GetBoundaryFromFileEx &&
           Vmi_OpenExtendBlock && Vmi_GetExtendBlockEx && Vmi_CloseExtendBlock;
  }
  // A file that has an extend block.
  bool OffersBlockData() const { return Vmi_GetExtendBlockDataEx != nullptr; }
  // A file that has none, and is read by its attribute text.
  bool OffersAttributeText() const {
    return Vmi_Initialize && Vmi_SetMessageSwitch && Vmi_GetFileAttribute && Vmi_TerminateDraw &&
           Vmi_Terminate;
  }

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

// Loads it by its name, for the rest of the process, with whichever entry points it has. No value
// when the system does not find it.
std::optional<ModelLibrary> LoadModelLibrary();

}  // namespace vtdb
