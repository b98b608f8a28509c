#include "app/job_guard.h"

unsigned job_guard::start() {
  if (waiting_)
    return 0;
  waiting_ = true;
  // 0 is never a job's serial, even when the count wraps.
  if (++serial_ == 0)
    ++serial_;
  return serial_;
}

bool job_guard::take(unsigned serial) {
  if (!waiting_ || serial == 0 || serial != serial_)
    return false;
  waiting_ = false;
  return true;
}

bool job_guard::time_out() {
  const bool was = waiting_;
  waiting_ = false;
  return was;
}
