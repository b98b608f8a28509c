#pragma once

// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) ask a batch to
// stop between two files instead of killing it in the middle of one; the
// batch then ends with 128 + the signal's number (130, 143, 129), as a
// shell reports a command the signal stopped. A signal ignored when the
// program started (nohup, a background job) stays ignored.
void catch_interruptions();
