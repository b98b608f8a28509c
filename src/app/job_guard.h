#pragma once

#include "model/print_answer.h"

// One job at a time (a print, a PDF of labels): the job waited for has a
// serial, and an answer carrying another, one that came after the wait ran
// out, is dropped; the wait is the print service's bound.
class job_guard {
public:
  static constexpr int wait_ms = print_answer_seconds * 1000;

  bool busy() const { return waiting_; }
  // A new job's serial, the one its answer is to carry; 0 when one is
  // still on its way and nothing is to start.
  unsigned start();
  // Whether an answer is the one waited for; if it is, the wait ends.
  bool take(unsigned serial);
  // The wait ran out: true when a job was waited for, and the user is to
  // be told; its answer, if it ever comes, is then dropped.
  bool time_out();
  // The job ended without an answer of its own: it could not start, or
  // what it did was said otherwise.
  void end() { waiting_ = false; }

private:
  bool waiting_ = false;
  unsigned serial_ = 0;
};
