#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "support/installation.h"
#include "vtdb/vtdb.h"

// Calls an export of the Dll named `dll` that is in scope: API(VTDB_ConnectDB)().
#define API(name) dll.Function<decltype(&name)>(#name)

namespace vtdb::test {

// The built DLL, loaded as a host loads it. It is loaded at its first use, so a test can change the
// settings before that; after Unload() the next use loads it afresh.
class Dll {
 public:
  Dll() = default;
  ~Dll() { Unload(); }
  Dll(const Dll&) = delete;
  Dll& operator=(const Dll&) = delete;

  // VTDB_Init2 on the site's catalogue.
  void Init(const Site& site, int language = 1033, const char* product_code = "100");

  // Terminates the library first.
  void Unload();

  // By its plain name, also when it is exported under a decorated one.
  template <typename Pointer>
  Pointer Function(const std::string& name) {
    return reinterpret_cast<Pointer>(Find(name));
  }

 private:
  void* Find(const std::string& name);
  void Load();

  HMODULE module_ = nullptr;
  std::map<std::string, void*> exports_;
};

}  // namespace vtdb::test
