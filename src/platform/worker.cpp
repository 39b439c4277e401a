#include "platform/worker.h"

#include "platform/locks.h"

namespace vtdb {

struct Worker::Mailbox {
  void Serve() {
    std::unique_lock lock(mutex);
    for (;;) {
      while (!job && !dismissed) changed.Wait(mutex, INFINITE);
      if (dismissed) return;
      lock.unlock();
      try {
        job();
      } catch (...) {
        // The job leaves no result, which is how its caller learns of it.
      }
      lock.lock();
      job = nullptr;
      changed.NotifyAll();
    }
  }

  Mutex mutex;
  ConditionVariable changed;
  std::function<void()> job;  // guarded by mutex; once set, only the thread changes it
  bool dismissed = false;     // guarded by mutex
};

Worker::~Worker() {
  if (!thread_) return;
  Dismiss();
  // It is idle, and as long as it lives the module cannot be unloaded.
  thread_->Wait();
}

bool Worker::Run(std::function<void()> job, DWORD milliseconds) {
  if (!thread_) {
    mailbox_ = std::make_shared<Mailbox>();
    thread_.emplace([mailbox = mailbox_] { mailbox->Serve(); });
  }
  {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->job = std::move(job);
    mailbox_->changed.NotifyAll();
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; mailbox_->job && spent < milliseconds; spent = GetTickCount() - start) {
      mailbox_->changed.Wait(mailbox_->mutex, milliseconds - spent);
    }
    if (!mailbox_->job) return true;
  }
  Dismiss();
  thread_.reset();
  return false;
}

void Worker::Dismiss() {
  const std::lock_guard lock(mailbox_->mutex);
  mailbox_->dismissed = true;
  mailbox_->changed.NotifyAll();
}

}  // namespace vtdb
