#include "cli/interruption.h"

#include <atomic>

namespace interruption {

namespace {

// Lock-free, so a signal handler may store into it.
std::atomic<int> stop{0};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

void request(int status) noexcept {
  int none = 0;
  stop.compare_exchange_strong(none, status);
}

int requested() noexcept { return stop.load(); }

void clear() noexcept { stop.store(0); }

} // namespace interruption
