#pragma once

#include "model/write_problem.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

// Writes a whole file or nothing (Linux and other POSIX systems). The bytes
// go to a new file in the target's folder that takes the name only once
// whole, so a failed or interrupted write leaves whatever stood at the name
// untouched and no partial file under any name.
//
// A file replaced keeps its mode, and its owner and group where this
// process may give them (root may; anyone may give a group they belong
// to). A symbolic link is followed and its target replaced: the link stays
// a link. A file is refused, as an editor refuses it, when it is marked
// read-only: no write permission for anyone (chmod 444, refused even to
// root, whom the system would let through), or none for this user. A hard
// link to the old file keeps the old content: a replacement is a new file.
//
// path is the name's bytes, as the system takes them. durable also puts the
// data on the disk before the name appears (fdatasync), as one file from
// the window wants; a batch goes without it, as peers do.
namespace atomic_file {

// A file written as it is made: the bytes go to the temporary file as they
// come, and commit gives it the name as write() does. Destroyed without a
// commit, it leaves nothing.
class writer {
public:
  writer(const std::string& path, bool durable, bool nameless = true);
  ~writer();
  writer(const writer&) = delete;
  writer& operator=(const writer&) = delete;

  // A failed write is kept for commit to tell.
  void append(std::string_view bytes);
  write_problem commit();

private:
  bool durable_;
  write_problem problem_ = write_problem::none;
  int error_ = 0;
  std::string name_;
  bool exists_ = false;
  struct stat old_ {};
  int fd_ = -1;
  std::string temporary_; // empty for a nameless file
};

write_problem write(const std::string& path, std::string_view bytes, bool durable);

// The same through a named temporary file (".quendle-PID-N" beside the
// target), which write() falls back to by itself on a file system without
// nameless files (O_TMPFILE); open here so that tests can take it.
write_problem write_through_named_file(const std::string& path, std::string_view bytes,
                                       bool durable);

} // namespace atomic_file
