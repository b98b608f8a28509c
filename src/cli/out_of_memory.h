#pragma once

#include <new>

// Whether making something ran out of memory: the caller then says so,
// keeps what is written and makes no partial file. Where the program is
// built without exceptions (the Windows exe, to stay small) a failed
// allocation ends it at once through its terminate handler, as it did
// before anything was caught.
template <class Make> bool ran_out_of_memory(Make&& make) {
#if defined(__cpp_exceptions)
  try {
    make();
  } catch (const std::bad_alloc&) {
    return true;
  }
#else
  make();
#endif
  return false;
}
