#include "support/dll.h"

#include <stdexcept>

namespace vtdb::test {

void Dll::Init(const Site& site, int language, const char* product_code) {
  Dll& dll = *this;
  API(VTDB_Init2)(product_code, site.catalog_path().c_str(), nullptr, language);
}

void Dll::Unload() {
  if (!module_) return;
  Dll& dll = *this;
  API(VTDB_Terminate)();
  FreeLibrary(module_);
  module_ = nullptr;
  exports_.clear();
}

void* Dll::Find(const std::string& name) {
  if (!module_) Load();
  const auto found = exports_.find(name);
  if (found == exports_.end()) throw std::runtime_error("the DLL does not export " + name);
  return found->second;
}

void Dll::Load() {
  module_ = LoadLibraryW((BinFolder() + L"vtdb_lib.dll").c_str());
  if (!module_) throw std::runtime_error("cannot load vtdb_lib.dll");

  const auto* const base = reinterpret_cast<const char*>(module_);
  const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const auto* const table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
      base + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  const auto* const names = reinterpret_cast<const DWORD*>(base + table->AddressOfNames);
  for (DWORD i = 0; i < table->NumberOfNames; ++i) {
    const std::string name = base + names[i];
    const std::string plain = name.starts_with('?') ? name.substr(1, name.find('@') - 1) : name;
    exports_[plain] = reinterpret_cast<void*>(GetProcAddress(module_, name.c_str()));
  }
}

}  // namespace vtdb::test
