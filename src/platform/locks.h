#pragma once

// Windows' own locks in the shape that std::lock_guard and its kin expect. Unlike those of the
// compiler's thread library they own no handle, so unloading the module leaves nothing behind.

#include <windows.h>

#include <mutex>
#include <shared_mutex>

#include "platform/handles.h"

namespace vtdb {

// Not recursive.
class Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  void lock_shared() { AcquireSRWLockShared(&lock_); }
  void unlock_shared() { ReleaseSRWLockShared(&lock_); }

 private:
  friend class ConditionVariable;
  SRWLOCK lock_ = SRWLOCK_INIT;
};

// The thread that holds it may take it again.
class RecursiveMutex {
 public:
  RecursiveMutex() { InitializeCriticalSection(&section_); }
  ~RecursiveMutex() { DeleteCriticalSection(&section_); }
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

class ConditionVariable {
 public:
  // `mutex` is held exclusively. False when the time ran out; a wake-up may be spurious.
  bool Wait(Mutex& mutex, DWORD milliseconds) {
    return SleepConditionVariableSRW(&condition_, &mutex.lock_, milliseconds, 0);
  }
  void NotifyAll() { WakeAllConditionVariable(&condition_); }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

// Holds a named mutex, which the other processes of the suite take too, for one scope.
class ProcessLock {
 public:
  ProcessLock(const wchar_t* name, DWORD wait_milliseconds)
      : mutex_(CreateMutexW(nullptr, FALSE, name)) {
    const DWORD wait = mutex_ ? WaitForSingleObject(mutex_.get(), wait_milliseconds) : WAIT_FAILED;
    held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  ~ProcessLock() {
    if (held_) ReleaseMutex(mutex_.get());
  }

  bool held() const { return held_; }

 private:
  const KernelHandle mutex_;
  bool held_;
};

}  // namespace vtdb
