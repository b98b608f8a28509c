#pragma once

// What the jobs of a batch take turns with, from the platform whose threads
// they are: one job at a time between lock() and unlock(), and wait() to
// give the turn up, holding it again once another job calls wake_all().
class job_lock {
public:
  virtual ~job_lock() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // Called holding the lock.
  virtual void wait() = 0;
  virtual void wake_all() = 0;
};
