// The bare bound of a batch of files: the same names and sizes as a folder
// our batch wrote, created in an empty folder by JOBS writers with the
// system calls our writer spends on a new file (lstat, a nameless open,
// write, linkat, close), and nothing drawn or encoded. Prints the seconds
// the writing took, the listing of FROM left out.
// usage: bare_files FROM TO JOBS
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct bare_file {
  std::string name;
  std::size_t size = 0;
};

bool write_one(const std::string& folder, const bare_file& file, const std::string& bytes) {
  const std::string name = folder + "/" + file.name;
  struct stat old {};
  if (::lstat(name.c_str(), &old) == 0 || errno != ENOENT)
    return false;
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0)
    return false;
  bool ok = ::write(fd, bytes.data(), file.size) == static_cast<ssize_t>(file.size);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  ok = ok && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  ::close(fd);
  return ok;
}

} // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FROM TO JOBS\n", argv[0]);
    return 2;
  }
  std::vector<bare_file> files;
  std::size_t largest = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
    files.push_back({entry.path().filename().string(), std::size_t(entry.file_size())});
    largest = std::max(largest, files.back().size);
  }
  const std::string folder = argv[2];
  const int jobs = std::max(1, std::atoi(argv[3]));
  const std::string bytes(largest, 'x');

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> writers;
  for (int j = 0; j < jobs; ++j)
    writers.emplace_back([&] {
      for (std::size_t i = next++; i < files.size(); i = next++)
        if (!write_one(folder, files[i], bytes))
          failed = true;
    });
  for (std::thread& writer : writers)
    writer.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failed) {
    std::fprintf(stderr, "bare_files: a file could not be written in %s\n", folder.c_str());
    return 1;
  }
  std::printf("%.3f\n", seconds);
  return 0;
}
