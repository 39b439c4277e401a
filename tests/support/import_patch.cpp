#include "support/import_patch.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace vtdb::test {
namespace {

void** FindSlot(std::string_view name) {
  auto* const base = reinterpret_cast<char*>(GetModuleHandleW(L"vtdb_lib.dll"));
  if (!base) throw std::runtime_error("vtdb_lib.dll is not loaded");
  const auto* const headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

  for (auto* from = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); from->Name;
       ++from) {
    auto** slot = reinterpret_cast<void**>(base + from->FirstThunk);
    for (auto* entry = reinterpret_cast<DWORD*>(base + from->OriginalFirstThunk); *entry;
         ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*entry)) continue;
      if (name == base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name)) return slot;
    }
  }
  throw std::runtime_error("the DLL does not import " + std::string(name));
}

void* Exchange(void** slot, void* function) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  void* const before = std::exchange(*slot, function);
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return before;
}

}  // namespace

ImportPatch::ImportPatch(std::string_view name, void* replacement)
    : slot_(FindSlot(name)), original_(Exchange(slot_, replacement)) {}

ImportPatch::~ImportPatch() { Exchange(slot_, original_); }

}  // namespace vtdb::test
