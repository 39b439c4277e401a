#pragma once

#include <windows.h>

#include <functional>

#include "platform/handles.h"

namespace vtdb {

// A running thread keeps this module loaded, so it never finds itself in unmapped code. Destroying
// the Thread does not wait: the body then runs on, and must own whatever it still touches.
class Thread {
 public:
  // An exception that leaves `body` only ends the thread. Throws when no thread can be started.
  explicit Thread(std::function<void()> body);

  // True once the thread has ended.
  bool Wait(DWORD milliseconds = INFINITE) const;

  void SetPriority(int priority) const;

 private:
  KernelHandle handle_;
};

}  // namespace vtdb
