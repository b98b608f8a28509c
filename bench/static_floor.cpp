// The floor of a single export: a static program, no library to load, that
// writes a small file of the size of ours as our writer does (a nameless
// file linked under its name), then exits.
// usage: static_floor NAME BYTES
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[]) {
  if (argc != 3)
    return 2;
  const std::size_t size = std::size_t(std::atol(argv[2]));
  char bytes[4096];
  std::memset(bytes, 'x', sizeof bytes);
  const int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0)
    return 1;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  ::unlink(argv[1]);
  const bool ok = ::write(fd, bytes, size < sizeof bytes ? size : sizeof bytes) >= 0 &&
                  ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, argv[1], AT_SYMLINK_FOLLOW) == 0;
  ::close(fd);
  return ok ? 0 : 1;
}
