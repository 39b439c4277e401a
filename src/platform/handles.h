#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace vtdb {

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};

// Owns a pointer-like handle that `Release` gives back; null is "none".
template <typename Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<Release>>;

using KernelHandle = Owned<HANDLE, CloseHandle>;

// For the functions that report failure as INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

struct ComReleaser {
  void operator()(auto* object) const { object->Release(); }
};

template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;

}  // namespace vtdb
