#pragma once

#include <memory>

#include "frame/library.h"
#include "frame/module_state.h"

namespace vtdb {

// The module's one global object. It reads the product settings when the module loads, and holds
// the library object from the host's initialisation to its termination.
class CVTDB_LibApp {
 public:
  CVTDB_LibApp();
  ~CVTDB_LibApp();

  ModuleState& state() { return state_; }

  // Null while there is none. An entry point keeps its share for the length of its call, because
  // the host may terminate the library from a message that the call dispatches.
  std::shared_ptr<CVTDB_Lib> library() const { return library_; }

  // Does nothing while a library object exists.
  void CreateLibrary(const InitArguments& arguments);
  void DestroyLibrary();

 private:
  void InitInstance();

  ModuleState state_;
  std::shared_ptr<CVTDB_Lib> library_;
};

CVTDB_LibApp& TheApp();

}  // namespace vtdb
