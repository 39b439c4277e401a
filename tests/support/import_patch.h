#pragma once

#include <string_view>

namespace vtdb::test {

// Sends the loaded DLL's calls of one system function elsewhere, for one scope. The test program's
// own calls still reach the system. The DLL must stay loaded meanwhile.
class ImportPatch {
 public:
  // Throws when the DLL does not import the function.
  ImportPatch(std::string_view name, void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

 private:
  void** const slot_;
  void* const original_;
};

}  // namespace vtdb::test

// PATCH_IMPORT(WriteFile, MyWrite), where the replacement has the function's type.
#define PATCH_IMPORT(name, replacement) \
  ::vtdb::test::ImportPatch(#name,      \
                            reinterpret_cast<void*>(static_cast<decltype(&name)>(replacement)))
