#include "app/job_guard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Both programs' jobs, one at a time: what the guard says at each step of
// a job's life, as the windows and the labels dialogs drive it.
TEST(JobGuard, OneJobAtATimeLateAnswersDropped) {
  enum class step { start, answer_current, answer_previous, time_out, end };
  const struct {
    const char* row;
    std::vector<step> steps;
    // Per step: whether it was taken (a serial given, an answer taken, a
    // timeout to tell), then whether a job is still on its way.
    std::vector<bool> taken;
    bool busy_after;
  } cases[] = {
      {"a job answered", {step::start, step::answer_current}, {true, true}, false},
      {"a second job while one is on its way",
       {step::start, step::start, step::answer_current},
       {true, false, true},
       false},
      {"a timeout frees the program and is told once",
       {step::start, step::time_out, step::time_out},
       {true, true, false},
       false},
      {"the late answer after a timeout is dropped",
       {step::start, step::time_out, step::answer_current},
       {true, true, false},
       false},
      {"an answer of the job before the current one is dropped",
       {step::start, step::time_out, step::start, step::answer_previous, step::answer_current},
       {true, true, true, false, true},
       false},
      {"a job that could not start ends without an answer",
       {step::start, step::end, step::start},
       {true, true, true},
       true},
      {"an answer with nothing waited for is dropped", {step::answer_current}, {false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    job_guard guard;
    unsigned current = 0, previous = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      bool taken = false;
      switch (c.steps[i]) {
      case step::start:
        if (const unsigned serial = guard.start()) {
          previous = current;
          current = serial;
          taken = true;
        }
        break;
      case step::answer_current:
        taken = guard.take(current);
        break;
      case step::answer_previous:
        taken = guard.take(previous);
        break;
      case step::time_out:
        taken = guard.time_out();
        break;
      case step::end:
        guard.end();
        taken = true;
        break;
      }
      EXPECT_EQ(taken, c.taken[i]) << "step " << i;
    }
    EXPECT_EQ(guard.busy(), c.busy_after);
  }
}

TEST(JobGuard, SerialsAreNeverZeroAndNeverRepeatTheLast) {
  job_guard guard;
  unsigned last = 0;
  for (int i = 0; i < 1000; ++i) {
    const unsigned serial = guard.start();
    ASSERT_NE(serial, 0u);
    ASSERT_NE(serial, last);
    EXPECT_FALSE(guard.take(last));
    EXPECT_TRUE(guard.take(serial));
    last = serial;
  }
  // The bound is the print service's, in milliseconds for the timers.
  EXPECT_EQ(job_guard::wait_ms, 15000);
}
