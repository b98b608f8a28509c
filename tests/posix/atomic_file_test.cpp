/*
 * Checks on a real file system that a file is replaced whole or left as it was. The fixture's
 * tests run once for each entry of ways: each gets a fresh folder under /tmp, sets up old files,
 * links or mounts there, writes through the way under test, and compares the returned problem with
 * what is then on disk, stray temporary files included. Cases that give files away, become another
 * user or mount a disk skip themselves where the process may not do so. The last test stands
 * outside the fixture and checks the Italian message built from such a problem.
 */
#include "posix/atomic_file.h"
#include "qt/symbol_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using writer = write_problem (*)(const std::string&, std::string_view, bool);

// The name ends up in the test's name, where GoogleTest takes only letters, digits and underscores
// and wants no duplicates.
struct way {
  const char* name;
  writer write;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of way; without it
// a failing parameter is printed as raw bytes.
void PrintTo(const way& w, std::ostream* os) { *os << w.name; }

// A file written as it is made, three bytes at a time, as a batch's PDF.
write_problem streamed_in_pieces(const std::string& path, std::string_view bytes, bool durable) {
  // What append meets is not looked at here, so a disk that fills halfway has to be reported by
  // commit. Six bytes go in as two pieces; empty content calls append not once, and commit alone
  // must make the file.
  atomic_file::writer w(path, durable);
  for (std::size_t i = 0; i < bytes.size(); i += 3)
    w.append(bytes.substr(i, 3));
  return w.commit();
}

// Every case runs through every way a file is written: nameless
// (O_TMPFILE), the named temporary file of file systems without nameless
// files, and a file streamed as it is made.
const way ways[] = {{"nameless", atomic_file::write},
                    {"named", atomic_file::write_through_named_file},
                    {"streamed", streamed_in_pieces}};

// A file that cannot be opened reads as an empty string, so tests that expect no file ask
// fs::exists instead.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of its statement, before chmod. That lets a file
// of mode 0444 be filled first, and gives it the exact mode whatever the umask. A failed ASSERT
// leaves this function, not the test that called it.
void put(const fs::path& p, const std::string& content, mode_t mode) {
  std::ofstream(p, std::ios::binary) << content;
  ASSERT_EQ(::chmod(p.c_str(), mode), 0);
}

// lstat describes the name itself, so a symbolic link would show as a link, not as its target. On
// failure the test is marked failed and a zeroed status comes back.
struct stat status_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

// The temporary files a write might have left in a folder.
std::vector<std::string> leftovers(const fs::path& folder) {
  // Looks at this one folder and not below it, so a test that writes into several folders asks for
  // each of them.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".quendle-", 0) == 0)
      left.push_back(entry.path().filename().string());
  return left;
}

// Used as user and group number alike. chown and setuid take bare numbers, so no account of that
// number has to exist.
const uid_t nobody = 65534;

// Gives each test its own folder and a known umask, and undoes mounts, folder and umask
// afterwards. The umask belongs to the whole process, which is why the old one is kept.
class AtomicFile : public ::testing::TestWithParam<way> {
protected:
  void SetUp() override {
    // With 022 a new file asked for as 0666 comes out as 0644, the mode the first test expects.
    old_umask_ = ::umask(022);
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/quendle-atomic-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    // Unmounted before the folder is removed, since a mount point cannot be deleted. MNT_DETACH
    // takes the mount out of the tree even if something still holds it open.
    for (const fs::path& m : mounts_)
      ::umount2(m.c_str(), MNT_DETACH);
    // Passing an error code keeps remove_all from throwing out of the clean-up.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    ::umask(old_umask_);
  }
  write_problem write(const fs::path& p, std::string_view bytes, bool durable = false) {
    return GetParam().write(p.string(), bytes, durable);
  }
  // A small tmpfs of our own, or false where this process may not mount.
  bool mount_small(const fs::path& at) {
    fs::create_directory(at);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") != 0)
      return false;
    // Noted only once the mount has succeeded, so TearDown unmounts nothing that is not ours.
    mounts_.push_back(at);
    return true;
  }

  fs::path dir_;
  std::vector<fs::path> mounts_;
  mode_t old_umask_ = 022;
};

INSTANTIATE_TEST_SUITE_P(Ways, AtomicFile, ::testing::ValuesIn(ways),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AtomicFile, ANewFileIsWrittenWholeWithTheModeOfAnyNewFile) {
  EXPECT_EQ(write(dir_ / "new.svg", "<svg/>"), write_problem::none);
  EXPECT_EQ(write(dir_ / "durable.svg", "<svg/>", true), write_problem::none);
  EXPECT_EQ(write(dir_ / "empty.svg", ""), write_problem::none);
  // A bare name is in the current folder.
  const fs::path was = fs::current_path();
  // The current folder is the whole process's. The write in between is checked with EXPECT, which
  // does not return, so the old folder is put back even when it fails.
  fs::current_path(dir_);
  EXPECT_EQ(write("bare.svg", "bare"), write_problem::none);
  fs::current_path(was);
  EXPECT_EQ(read(dir_ / "new.svg"), "<svg/>");
  EXPECT_EQ(read(dir_ / "durable.svg"), "<svg/>");
  EXPECT_EQ(read(dir_ / "empty.svg"), "");
  EXPECT_EQ(read(dir_ / "bare.svg"), "bare");
  EXPECT_EQ(status_of(dir_ / "new.svg").st_mode & 07777, 0644u);
  EXPECT_EQ(status_of(dir_ / "new.svg").st_uid, ::geteuid());
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_P(AtomicFile, AReplacedFileKeepsItsModeOwnerAndGroup) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user needs root";
  struct old_file {
    mode_t mode;
    uid_t uid;
    gid_t gid;
  };
  // Every mode here has the owner's write bit, without which the write would be refused. The
  // set-user-ID and set-group-ID cases are why modes are compared under 07777 and not 0777.
  const old_file cases[] = {
      {0600, nobody, nobody},  {0640, 0, nobody},  {0660, nobody, 0},
      {04755, nobody, nobody}, {02664, 0, nobody}, {0200, 0, 0},
  };
  int n = 0;
  for (const old_file& c : cases) {
    const fs::path p = dir_ / ("old" + std::to_string(++n) + ".svg");
    put(p, "old", 0600);
    ASSERT_EQ(::chown(p.c_str(), c.uid, c.gid), 0);
    // chmod comes after chown because a change of owner can clear the set-user-ID bit: 04755 would
    // turn into 0755 before the write began.
    ASSERT_EQ(::chmod(p.c_str(), c.mode), 0);
    const ino_t old_inode = status_of(p).st_ino;
    ASSERT_EQ(write(p, "new content"), write_problem::none) << p;
    const struct stat now = status_of(p);
    EXPECT_EQ(read(p), "new content");
    EXPECT_EQ(now.st_mode & 07777, c.mode) << p;
    EXPECT_EQ(now.st_uid, c.uid) << p;
    EXPECT_EQ(now.st_gid, c.gid) << p;
    // A new file took the name in one step: nothing was written in place.
    EXPECT_NE(now.st_ino, old_inode) << p;
  }
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_P(AtomicFile, ASymbolicLinkIsFollowedItsTargetReplacedTheLinkKept) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  put(dir_ / "real/t.svg", "old", 0640);
  fs::create_symlink("../real/t.svg", dir_ / "links/l.svg");       // relative, another folder
  fs::create_symlink(dir_ / "links/l.svg", dir_ / "links/l2.svg"); // a chain, absolute
  // The chain goes from l2.svg to l.svg and on to ../real/t.svg, which counts from the folder
  // holding the link, not from the current one. The file replaced is therefore real/t.svg, and its
  // folder is searched for leftovers too.
  ASSERT_EQ(write(dir_ / "links/l2.svg", "new"), write_problem::none);
  EXPECT_EQ(read(dir_ / "real/t.svg"), "new");
  EXPECT_EQ(status_of(dir_ / "real/t.svg").st_mode & 07777, 0640u);
  EXPECT_TRUE(fs::is_symlink(dir_ / "links/l.svg"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "links/l2.svg"));
  EXPECT_EQ(fs::read_symlink(dir_ / "links/l.svg"), "../real/t.svg");
  // A link to nothing yet makes its target.
  fs::create_symlink("made.svg", dir_ / "links/dangling.svg");
  // The link's target is a bare name, so the new file appears beside the link, in links.
  ASSERT_EQ(write(dir_ / "links/dangling.svg", "made"), write_problem::none);
  EXPECT_TRUE(fs::is_symlink(dir_ / "links/dangling.svg"));
  EXPECT_EQ(read(dir_ / "links/made.svg"), "made");
  // A loop of links has no target.
  fs::create_symlink("b.svg", dir_ / "a.svg");
  fs::create_symlink("a.svg", dir_ / "b.svg");
  EXPECT_EQ(write(dir_ / "a.svg", "x"), write_problem::other);
  EXPECT_TRUE(fs::is_symlink(dir_ / "a.svg"));
  for (const char* folder : {"", "real", "links"})
    EXPECT_TRUE(leftovers(dir_ / folder).empty()) << folder;
}

TEST_P(AtomicFile, AReadOnlyFileIsRefusedEvenToRootAndKept) {
  // None of these modes has the owner's write bit. The system lets root write such files all the
  // same, so the refusal has to come from the mode itself.
  for (const mode_t mode : {0444, 0400, 0000, 0555}) {
    // to_string writes decimal, so 0444 gives ro292.svg; the names need only differ.
    const fs::path p = dir_ / ("ro" + std::to_string(mode) + ".svg");
    put(p, "old", mode);
    EXPECT_EQ(write(p, "new"), write_problem::read_only) << std::oct << mode;
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(status_of(p).st_mode & 07777, mode);
  }
  EXPECT_TRUE(leftovers(dir_).empty());
}

// The problem a write by user nobody meets, in a folder of its own.
write_problem as_nobody(const way& w, const fs::path& p) {
  // Giving up root cannot be undone, so a child process does it. The group changes first, as after
  // setuid there is no right left to change it. _exit keeps the child from running the parent's
  // exit handlers or flushing its copied buffers. The problem travels as the exit status; 100
  // means the user could not be changed, and 99 that the child did not exit normally, neither of
  // which a case expects.
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
      ::_exit(100);
    ::_exit(int(w.write(p.string(), "new", false)));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? write_problem(WEXITSTATUS(status)) : write_problem(99);
}

TEST_P(AtomicFile, AnotherUsersRulesAreTheSystemsAndTheMode) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "becoming another user needs root";
  // mkdtemp makes a folder that only its owner, root here, can enter. As its owner, nobody can
  // create and rename files in it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chown(dir_.c_str(), nobody, nobody), 0);
  struct file_case {
    const char* name;
    mode_t mode;
    uid_t owner;
    write_problem expected;
  };
  // The owner's write bit decides which refusal is given: 0444 and 0464 lack it and are read_only,
  // while root's 0644 has it but grants nobody no writing, hence no_permission.
  const file_case cases[] = {
      {"own-0444.svg", 0444, nobody, write_problem::read_only},
      // Its owner may not write it, though its group may.
      {"own-0464.svg", 0464, nobody, write_problem::read_only},
      {"roots-0644.svg", 0644, 0, write_problem::no_permission},
      {"own-0600.svg", 0600, nobody, write_problem::none},
      // Anyone may write it: the new file is nobody's, root's cannot be given.
      {"roots-0666.svg", 0666, 0, write_problem::none},
  };
  for (const file_case& c : cases) {
    const fs::path p = dir_ / c.name;
    put(p, "old", c.mode);
    // The group is nobody for root's files too, so in 0644 it is the group's bits, read alone,
    // that apply to the child.
    ASSERT_EQ(::chown(p.c_str(), c.owner, nobody), 0);
    EXPECT_EQ(as_nobody(GetParam(), p), c.expected) << c.name;
    EXPECT_EQ(read(p), c.expected == write_problem::none ? "new" : "old") << c.name;
    EXPECT_EQ(status_of(p).st_mode & 07777, c.mode) << c.name;
  }
  // A folder nobody may not write: no file there, new or replaced.
  fs::create_directory(dir_ / "roots");
  // Mode 0666 lets anyone write into this file, but the folder is root's with mode 0755 and takes
  // no new name from nobody. The refusal shows that the write does not fall back to changing the
  // file in place.
  put(dir_ / "roots/open.svg", "old", 0666);
  EXPECT_EQ(as_nobody(GetParam(), dir_ / "roots/new.svg"), write_problem::no_permission);
  EXPECT_EQ(as_nobody(GetParam(), dir_ / "roots/open.svg"), write_problem::no_permission);
  EXPECT_EQ(read(dir_ / "roots/open.svg"), "old");
  EXPECT_FALSE(fs::exists(dir_ / "roots/new.svg"));
  EXPECT_TRUE(leftovers(dir_).empty());
  EXPECT_TRUE(leftovers(dir_ / "roots").empty());
}

TEST_P(AtomicFile, WhatIsNotAFileIsRefusedAndLeftAsItWas) {
  fs::create_directory(dir_ / "folder.svg");
  // Opening a pipe for writing waits until somebody reads it, so a way that opened it plainly
  // would hang here instead of failing.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.svg").c_str(), 0644), 0);
  fs::create_symlink("/dev/full", dir_ / "full.svg");
  for (const char* name : {"folder.svg", "pipe.svg", "full.svg"})
    EXPECT_EQ(write(dir_ / name, "x"), write_problem::not_a_file) << name;
  // Writing to this device fails as a full disk does, so disk_full here would mean it had been
  // opened. Run as root, a rename could also put a plain file in its place, which the check on the
  // character file below would catch.
  EXPECT_EQ(write("/dev/full", "x"), write_problem::not_a_file);
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.svg"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.svg"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "full.svg"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_P(AtomicFile, AMissingFolderIsNamed) {
  put(dir_ / "plain.txt", "a file", 0644);
  EXPECT_EQ(write(dir_ / "none/x.svg", "x"), write_problem::no_folder);
  // Here a parent of the path exists but is a file, a different system error from a missing
  // folder, reported as the same problem.
  EXPECT_EQ(write(dir_ / "plain.txt/x.svg", "x"), write_problem::no_folder);
  EXPECT_EQ(read(dir_ / "plain.txt"), "a file");
  EXPECT_FALSE(fs::exists(dir_ / "none"));
}

TEST_P(AtomicFile, AFullDiskKeepsTheOldFileAndLeavesNothing) {
  const fs::path small = dir_ / "small";
  if (!mount_small(small))
    GTEST_SKIP() << "no tmpfs mount here (not root?)";
  put(small / "kept.pdf", "the old file", 0600);
  {
    // The inner scope closes the filler before the writes are tried. 64 blocks of 4096 bytes are
    // 256 KiB for a disk of 64, so the loop ends when the stream fails.
    std::ofstream filler(small / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i)
      filler << block;
  }
  const std::string bytes(16384, 'n');
  EXPECT_EQ(write(small / "kept.pdf", bytes), write_problem::disk_full);
  EXPECT_EQ(write(small / "new.png", bytes, true), write_problem::disk_full);
  EXPECT_EQ(read(small / "kept.pdf"), "the old file");
  EXPECT_EQ(status_of(small / "kept.pdf").st_mode & 07777, 0600u);
  EXPECT_FALSE(fs::exists(small / "new.png"));
  EXPECT_TRUE(leftovers(small).empty());
  // Read-only, the disk takes nothing either.
  fs::remove(small / "filler");
  // The remount keeps the files already there. With the filler gone there is room again, so the
  // refusals below come from the read-only disk and not from a full one.
  ASSERT_EQ(::mount(nullptr, small.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  EXPECT_EQ(write(small / "kept.pdf", "x"), write_problem::no_permission);
  EXPECT_EQ(write(small / "new.svg", "x"), write_problem::no_permission);
  EXPECT_EQ(read(small / "kept.pdf"), "the old file");
}

TEST_P(AtomicFile, ThreadsWritingIntoOneFolderAllLandWhole) {
  // The window's thread and the print job's may write at once; a batch of
  // many jobs does it all the time.
  constexpr int threads = 8, files = 150;
  // One counter a thread, so no two threads touch the same element and no lock is needed; they are
  // read after the joins.
  std::vector<int> failures(threads, 0);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int round = 0; round < 2; ++round) // new, then replaced
        for (int f = 0; f < files; ++f) {
          // The thread's number keeps the targets apart: 8 threads write 150 names each, twice
          // over. What they share is the folder, and with it the names of any temporary files.
          const std::string name = std::to_string(t) + "-" + std::to_string(f) + ".svg";
          if (write(dir_ / name, name + std::to_string(round)) != write_problem::none)
            ++failures[std::size_t(t)];
        }
    });
  for (std::thread& r : running)
    r.join();
  for (int t = 0; t < threads; ++t)
    EXPECT_EQ(failures[std::size_t(t)], 0) << "thread " << t;
  // The last file of the last thread ends in 1, the second round's number, so it holds the
  // replacement and not the first content.
  EXPECT_EQ(read(dir_ / "7-149.svg"), "7-149.svg1");
  EXPECT_TRUE(leftovers(dir_).empty());
}

} // namespace

TEST(SymbolFiles, SaysWhyInItalianAndNamesTheFile) {
  char name[] = "/tmp/quendle-files-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path dir = name;
  // Without the owner's write bit the file is refused to root as well, so the message does not
  // depend on who runs the test.
  put(dir / "ro.svg", "old", 0444);
  EXPECT_EQ(symbol_files::write(QString::fromStdString((dir / "ro.svg").string()), "new"),
            u"impossibile scrivere \u00AB" +
                QString::fromStdString((dir / "ro.svg").string()).toStdU16String() +
                u"\u00BB: il file \u00E8 di sola lettura");
  // The result is the message to show, and an empty one means the file was written.
  EXPECT_EQ(symbol_files::write(QString::fromStdString((dir / "ok.svg").string()), "ok",
                                symbol_files::flush::none),
            u"");
  EXPECT_EQ(read(dir / "ok.svg"), "ok");
  fs::remove_all(dir);
}
