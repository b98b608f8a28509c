#pragma once

// A stop the user asks of a batch (Ctrl+C, SIGTERM, a closed terminal).
// The platform's handler records it; the batch looks between two files, so
// the file being written is finished (or, having failed, removed) and the
// run ends with no partial or temporary file behind it.
namespace interruption {

// Records a stop and the exit status it asks for (130 for Ctrl+C). Safe in
// a signal handler and from another thread: one lock-free atomic store.
// The first stop asked is the one kept.
void request(int status) noexcept;

// 0, or the exit status of the stop asked.
int requested() noexcept;

// Forgets a stop asked (between tests).
void clear() noexcept;

} // namespace interruption
