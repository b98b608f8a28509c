// The standard library's own throws, for this static exe: nothing here
// catches them, so each ends the program as an uncaught one would, its words
// on the console that started it. libstdc++'s versions carry the exception
// classes with the old copy-on-write strings: a seventh of the exe, for a
// message.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <typeinfo>
#include <windows.h>

namespace {

[[noreturn]] void end(const char* what) {
  const auto say = [](const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(std::strlen(text)), &written, nullptr);
  };
  say("quendle: ");
  say(what);
  say("\n");
  std::abort();
}

} // namespace

namespace std {
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* what) { end(what); }
void __throw_domain_error(const char* what) { end(what); }
void __throw_invalid_argument(const char* what) { end(what); }
void __throw_length_error(const char* what) { end(what); }
void __throw_out_of_range(const char* what) { end(what); }
// The format's arguments are left out: the words say which check failed.
void __throw_out_of_range_fmt(const char* what, ...) { end(what); }
void __throw_runtime_error(const char* what) { end(what); }
void __throw_range_error(const char* what) { end(what); }
void __throw_overflow_error(const char* what) { end(what); }
void __throw_underflow_error(const char* what) { end(what); }
} // namespace std
