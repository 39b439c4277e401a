#include "platform/thread.h"

#include <memory>
#include <stdexcept>

#include "platform/module.h"

namespace vtdb {
namespace {

using Body = std::function<void()>;

DWORD WINAPI RunThread(void* parameter) {
  try {
    const std::unique_ptr<Body> body(static_cast<Body*>(parameter));
    (*body)();
  } catch (...) {
    // Nobody is left to tell, and an exception that escaped would end the host.
  }
  FreeLibraryAndExitThread(ThisModule(), 0);
}

}  // namespace

Thread::Thread(std::function<void()> body) {
  auto owned_body = std::make_unique<Body>(std::move(body));
  HMODULE pinned = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<const wchar_t*>(ThisModule()), &pinned)) {
    handle_.reset(CreateThread(nullptr, 0, RunThread, owned_body.get(), 0, nullptr));
    if (!handle_) FreeLibrary(pinned);
  }
  if (!handle_) throw std::runtime_error("cannot start a thread");
  [[maybe_unused]] const Body* const now_the_threads = owned_body.release();
}

bool Thread::Wait(DWORD milliseconds) const {
  return WaitForSingleObject(handle_.get(), milliseconds) == WAIT_OBJECT_0;
}

void Thread::SetPriority(int priority) const { SetThreadPriority(handle_.get(), priority); }

}  // namespace vtdb
