#include "posix/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The system calls a file costs, and what each buys:
//   a new file:      lstat (what stands at the name), open (a nameless file
//                    in the folder), write, linkat (the name, once whole),
//                    close. No flush, no rename.
//   a replaced file: lstat, faccessat (this user may write it), open,
//                    write, fchown and fchmod (the old owner, group and
//                    mode), getpid and linkat (a temporary name), rename
//                    (the atomic replacement), close.
//   durable:         fdatasync as well, before the name appears.
// Without nameless files, the temporary file is named from its open, and
// a new file takes its name by the one rename.

namespace atomic_file {

namespace {

// Names of temporary files, unique in the process: the window's thread and
// the print job's may write at the same time.
std::atomic<unsigned> temporary_count{0};

write_problem problem_of(int error) {
  switch (error) {
  case ENOENT:
  case ENOTDIR:
    return write_problem::no_folder;
  case EACCES:
  case EPERM:
  case EROFS:
    return write_problem::no_permission;
  case ENOSPC:
  case EDQUOT:
    return write_problem::disk_full;
  default:
    return write_problem::other;
  }
}

// 0, or why not (errno).
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0)
      return EIO;
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

// The folder's part of a name with its slash; empty for a bare name.
std::string folder_part(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string folder_of(const std::string& name) {
  const std::string part = folder_part(name);
  if (part.empty())
    return ".";
  return part.size() == 1 ? part : part.substr(0, part.size() - 1);
}

std::string temporary_name(const std::string& name) {
  return folder_part(name) + ".quendle-" + std::to_string(::getpid()) + "-" +
         std::to_string(++temporary_count);
}

// What a write replaces: the name once its symbolic links are followed, so
// that a link stays a link and its target takes the new content, and the
// file standing there, if any.
struct target {
  std::string name;
  bool exists = false;
  struct stat old {};
};

// False, errno set, when the links cannot be followed.
bool find_target(const std::string& path, target& t) {
  t.name = path;
  // Linux's own bound on a chain of links.
  for (int links = 0; links <= 40; ++links) {
    if (::lstat(t.name.c_str(), &t.old) != 0) {
      t.exists = false;
      return errno == ENOENT;
    }
    if (!S_ISLNK(t.old.st_mode)) {
      t.exists = true;
      return true;
    }
    char to[PATH_MAX];
    const ssize_t n = ::readlink(t.name.c_str(), to, sizeof to);
    if (n < 0)
      return false;
    if (std::size_t(n) == sizeof to) {
      errno = ENAMETOOLONG;
      return false;
    }
    t.name = to[0] == '/' ? std::string(to, std::size_t(n))
                          : folder_part(t.name) + std::string(to, std::size_t(n));
  }
  errno = ELOOP;
  return false;
}

// A file that stands at the name is refused when a file must not replace
// it (a device, a folder, a pipe), or as an editor refuses it: marked
// read-only for everyone (root included, whom faccessat lets through), or
// not writable by this user (read-only for its owner, or another's).
write_problem refusal_of(const target& t) {
  if (!S_ISREG(t.old.st_mode))
    return write_problem::not_a_file;
  if ((t.old.st_mode & 0222) == 0)
    return write_problem::read_only;
  if (::faccessat(AT_FDCWD, t.name.c_str(), W_OK, AT_EACCESS) == 0)
    return write_problem::none;
  if (errno == EACCES && t.old.st_uid == ::geteuid())
    return write_problem::read_only;
  return problem_of(errno);
}

// The replacement takes the old file's owner and group where this process
// may give them, then its mode (after the owner: fchown clears set-user-ID
// bits). A file system without owners or modes (FAT) refuses both: the
// file is then as the system makes any new one.
void keep_owner_and_mode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
    // Neither is ours to give: the file is this user's, as a new one.
  }
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    // No modes on this file system.
  }
}

// Links the written file (fd) under a temporary name, then renames that
// over the target's: the one atomic step that replaces a file.
int rename_over(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < 100; ++tries) {
    const std::string temporary = temporary_name(name);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST)
        continue;
      return errno;
    }
    if (::rename(temporary.c_str(), name.c_str()) == 0)
      return 0;
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  return EEXIST;
}

} // namespace

// The file has no name while it is written where the file system allows
// it, so nothing is left behind whatever stops the program; its name
// appears once, whole. Elsewhere it has a name of its own while it is
// written; whatever goes wrong removes it.
writer::writer(const std::string& path, bool durable, bool nameless) : durable_(durable) {
  target t;
  if (!find_target(path, t)) {
    problem_ = problem_of(errno);
    return;
  }
  if (t.exists)
    if (const write_problem refused = refusal_of(t); refused != write_problem::none) {
      problem_ = refused;
      return;
    }
  name_ = t.name;
  exists_ = t.exists;
  old_ = t.old;
#ifdef O_TMPFILE
  if (nameless) {
    fd_ = ::open(folder_of(name_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // Kernels before 3.11 take O_TMPFILE for opening the folder itself.
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR) {
      problem_ = problem_of(errno);
      return;
    }
  }
#else
  (void)nameless;
#endif
  for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
    temporary_ = temporary_name(name_);
    fd_ = ::open(temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      problem_ = problem_of(errno);
      temporary_.clear();
      return;
    }
  }
  if (fd_ < 0) {
    problem_ = write_problem::other;
    temporary_.clear();
  }
}

writer::~writer() {
  if (fd_ >= 0)
    ::close(fd_);
  if (!temporary_.empty())
    ::unlink(temporary_.c_str());
}

void writer::append(std::string_view bytes) {
  if (problem_ == write_problem::none && error_ == 0)
    error_ = write_all(fd_, bytes);
}

write_problem writer::commit() {
  if (problem_ != write_problem::none)
    return problem_;
  int error = error_;
  if (error == 0 && durable_ && ::fdatasync(fd_) != 0)
    error = errno;
  if (error == 0 && exists_)
    keep_owner_and_mode(fd_, old_);
  if (temporary_.empty()) {
    if (error == 0) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      if (exists_ ||
          ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        // A name made since it was looked at is replaced as an old one.
        error = exists_ || errno == EEXIST ? rename_over(fd_, name_) : errno;
      }
    }
    // File systems that report a failed write only at close have no
    // nameless files (NFS): they take the named path.
    ::close(fd_);
  } else {
    if (::close(fd_) != 0 && error == 0)
      error = errno;
    if (error == 0 && ::rename(temporary_.c_str(), name_.c_str()) != 0)
      error = errno;
    if (error == 0)
      temporary_.clear();
  }
  fd_ = -1;
  problem_ = error == 0 ? write_problem::none : problem_of(error);
  return problem_;
}

write_problem write(const std::string& path, std::string_view bytes, bool durable) {
  writer w(path, durable);
  w.append(bytes);
  return w.commit();
}

write_problem write_through_named_file(const std::string& path, std::string_view bytes,
                                       bool durable) {
  writer w(path, durable, false);
  w.append(bytes);
  return w.commit();
}

} // namespace atomic_file
