#pragma once

// What every entry point runs inside: no exception leaves the DLL.

#include "frame/application.h"

namespace vtdb {

// To be called from a handler: logs the exception that it has caught.
void LogEscapedException() noexcept;

// For the few entry points that work without a library object.
template <typename Result, typename Call>
Result Guarded(Result failure, const Call& call) noexcept {
  try {
    return static_cast<Result>(call());
  } catch (...) {
    LogEscapedException();
    return failure;
  }
}

template <typename Call>
void Guarded(const Call& call) noexcept {
  Guarded(false, [&] { return call(), true; });
}

// Passes the library object to `call`. The result is `failure` without one, or after an exception.
// Many calls read on the library's connection as it is; one left on an older fold first takes up
// a rebuild of the indexes that another connection has made since.
template <typename Result, typename Call>
Result WithLibrary(Result failure, const Call& call) noexcept {
  return Guarded(failure, [&] {
    const std::shared_ptr<CVTDB_Lib> library = TheApp().library();
    if (!library) return failure;
    library->database().connection().FollowFold();
    return static_cast<Result>(call(*library));
  });
}

template <typename Call>
void WithLibrary(const Call& call) noexcept {
  WithLibrary(false, [&](CVTDB_Lib& library) { return call(library), true; });
}

// For the entry points whose result without a library object is not their failure value.
inline bool HasLibrary() { return TheApp().library() != nullptr; }

// A null output is one that the host does not want.
inline void SetOutput(int* output, int value) {
  if (output) *output = value;
}

}  // namespace vtdb
