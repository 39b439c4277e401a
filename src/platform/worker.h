#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/thread.h"

namespace vtdb {

// Runs jobs that may never return on a thread that can be left behind. The thread is kept from job
// to job, because starting one can cost more than the job. One thread at a time may use a Worker.
class Worker {
 public:
  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Waits for the job, and swallows what it throws. False when the time runs out first: the job
  // then runs on, and must own whatever it still touches.
  bool Run(std::function<void()> job, DWORD milliseconds);

 private:
  struct Mailbox;

  void Dismiss();

  std::shared_ptr<Mailbox> mailbox_;  // shared with the thread; both exist from the first job on
  std::optional<Thread> thread_;
};

}  // namespace vtdb
