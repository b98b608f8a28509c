#pragma once

// Ctrl+C and Ctrl+Break in the console the program was started from ask a
// batch to stop between two files instead of ending it in the middle of
// one; the batch then ends with status 130, as on Linux. Closing the
// console still ends the program at once (Windows gives a handler only a
// few seconds there), and so does Task Manager.
void catch_interruptions();
