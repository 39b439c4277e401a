// Lets the module be unloaded without a trace.
//
// The C++ runtime, which is linked in statically, needs a few POSIX thread functions for exceptions
// and for its own one-time set-up. MinGW's library for them assumes that it stays for the life of
// the process: each load of the DLL would cost the host four handles and one of its thousand TLS
// slots. These stand in for it, over objects of Windows that own nothing. Should the runtime ever
// need a function that is missing here, the link fails with duplicate definitions; std::mutex,
// std::thread and the clocks of std::chrono all do. platform/ has what takes their place.

#include <pthread.h>
#include <windows.h>

#include <cerrno>
#include <initializer_list>

// Frees the memory that the runtime sets aside for throwing when the heap is exhausted.
namespace __gnu_cxx {  // NOLINT(bugprone-reserved-identifier)
void __freeres();      // NOLINT(bugprone-reserved-identifier)
}

namespace {

// The runtime has a single key, behind which it keeps all of a thread's variables.
DWORD key_slot = FLS_OUT_OF_INDEXES;
void (*key_destructor)(void*) = nullptr;

// A mutex, a condition variable and a once flag are each one word, as are their Windows
// counterparts. Only the values of the static initialisers differ. The runtime's one recursive
// mutex, which guards local statics, is never held while their constructors run.
template <typename Native>
Native* As(void* word) {
  static_assert(sizeof(Native) == sizeof(LONG));
  for (const LONG initialiser : {GENERIC_INITIALIZER, GENERIC_RECURSIVE_INITIALIZER}) {
    InterlockedCompareExchange(static_cast<LONG*>(word), 0, initialiser);
  }
  return static_cast<Native*>(word);
}

struct RuntimeCleanUp {
  ~RuntimeCleanUp() {
    // This also destroys the variables of every thread that has some.
    if (key_slot != FLS_OUT_OF_INDEXES) FlsFree(key_slot);
    __gnu_cxx::__freeres();
  }
};

// Constructed before every other global, and so destroyed after them.
[[gnu::init_priority(101)]] const RuntimeCleanUp clean_up;

}  // namespace

int pthread_once(pthread_once_t* flag, void (*run)()) {
  auto* const once = reinterpret_cast<INIT_ONCE*>(flag);
  BOOL pending = FALSE;
  if (InitOnceBeginInitialize(once, 0, &pending, nullptr) && pending) {
    run();
    InitOnceComplete(once, 0, nullptr);
  }
  return 0;
}

int pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
  if (key_slot != FLS_OUT_OF_INDEXES) return EAGAIN;
  key_destructor = destructor;
  *key = key_slot = FlsAlloc([](void* value) WINAPI {
    if (value && key_destructor) key_destructor(value);
  });
  return key_slot == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

void* pthread_getspecific(pthread_key_t key) {
  const DWORD last_error = GetLastError();
  void* const value = FlsGetValue(key);
  SetLastError(last_error);
  return value;
}

int pthread_setspecific(pthread_key_t key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) {
  *mutex = 0;
  return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  AcquireSRWLockExclusive(As<SRWLOCK>(mutex));
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  ReleaseSRWLockExclusive(As<SRWLOCK>(mutex));
  return 0;
}

int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
  SleepConditionVariableSRW(As<CONDITION_VARIABLE>(condition), As<SRWLOCK>(mutex), INFINITE, 0);
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t* condition) {
  WakeAllConditionVariable(As<CONDITION_VARIABLE>(condition));
  return 0;
}
