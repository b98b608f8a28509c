#pragma once

// How long the print service gets to answer a print, from the first request
// to the job accepted, before the user is told. A local spooler takes the
// job in well under a second and a network server in a few; this is well
// before the 60 seconds CUPS would wait each request on its own.
inline constexpr int print_answer_seconds = 15;
