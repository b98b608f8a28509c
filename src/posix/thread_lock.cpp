/*
 * Sleeps on the mutex the caller already holds through lock(), and returns with it held again.
 */
#include "posix/thread_lock.h"

void thread_lock::wait() {
  std::unique_lock<std::mutex> held(m_, std::adopt_lock);
  turn_.wait(held);
  // Without this, held's destructor would unlock the caller's mutex.
  held.release();
}
