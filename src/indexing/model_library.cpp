#include "indexing/model_library.h"

#include <windows.h>

namespace vtdb {
namespace {

// Null when the library does not export it.
template <typename Function>
void Find(HMODULE module, const char* name, Function& function) {
  // Only a cast by way of void (*)() may change a function's type without a warning.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

std::optional<ModelLibrary> LoadModelLibrary() {
  const HMODULE module = LoadLibraryW(L"vv3d_propwin.dll");
  if (!module) return {};
  ModelLibrary library{};
  Find(module, "Vmi_SetMessageSwitch", library.Vmi_SetMessageSwitch);
  Find(module, "Vmi_Initialize", library.Vmi_Initialize);
  Find(module, "Vmi_SetExtEnv", library.Vmi_SetExtEnv);
  Find(module, "Vmi_GetBoundaryFromFileEx", library.Vmi_GetBoundaryFromFileEx);
  Find(module, "Vmi_OpenExtendBlock", library.Vmi_OpenExtendBlock);
  Find(module, "Vmi_GetExtendBlockEx", library.Vmi_GetExtendBlockEx);
  Find(module, "Vmi_GetExtendBlockDataEx", library.Vmi_GetExtendBlockDataEx);
  Find(module, "Vmi_CloseExtendBlock", library.Vmi_CloseExtendBlock);
  Find(module, "Vmi_GetFileAttribute", library.Vmi_GetFileAttribute);
  Find(module, "Vmi_TerminateDraw", library.Vmi_TerminateDraw);
  Find(module, "Vmi_Terminate", library.Vmi_Terminate);
  return library;
}

}  // namespace vtdb
