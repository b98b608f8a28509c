#pragma once

#include "cli/job_lock.h"

#include <condition_variable>
#include <mutex>

// The jobs' lock on POSIX: a mutex, and a condition to wait on for a turn.
class thread_lock : public job_lock {
public:
  void lock() override { m_.lock(); }
  void unlock() override { m_.unlock(); }
  void wait() override;
  void wake_all() override { turn_.notify_all(); }

private:
  std::mutex m_;
  std::condition_variable turn_;
};
