#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>

#include "analysis/course_request.h"
#include "console/save_file.h"
#include "local_zone.h"
#include "system/system_io.h"
#include "temp_dir.h"

namespace quorvel {
namespace {

using testing::read_bytes;
using testing::temp_dir;
using testing::write_bytes;

TEST(SystemFiles, ReadsARegularFileWhole) {
  temp_dir dir;
  const std::vector<std::uint8_t> bytes{1, 2, 3, 0, 255};
  write_bytes(dir.file("a.sav"), bytes);
  ::chmod(dir.file("a.sav").c_str(), 0444);  // read-only: still loads
  system_files files;
  file_bytes image;
  file_info info;
  ASSERT_TRUE(files.read_whole(dir.file("a.sav"), largest_save, image, info).ok);
  ASSERT_EQ(image.length, bytes.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes.get()));
  EXPECT_EQ(info.size, bytes.size());
  EXPECT_EQ(info.permissions, permission_bits(0444));

  write_bytes(dir.file("empty.sav"), {});
  EXPECT_TRUE(files.read_whole(dir.file("empty.sav"), largest_save, image, info).ok);
  EXPECT_EQ(image.length, 0u);
}

TEST(SystemFiles, TellsWhenAFileWasModifiedByTheLocalClock) {
  temp_dir dir;
  write_bytes(dir.file("a.sav"), {1});
  const wall_time utc = wall_time_of({2023, 7, 7, 12, 30, 5});
  const struct timeval times[2] = {{static_cast<time_t>(utc), 0}, {static_cast<time_t>(utc), 0}};
  ASSERT_EQ(::utimes(dir.file("a.sav").c_str(), times), 0);
  testing::local_zone zone("UTC0");
  struct zone_case {
    const char* tz;
    std::int64_t ahead;  // of UTC, in seconds
  };
  // Zones written as rules, so that no zone file is needed.
  const zone_case cases[] = {{"UTC0", 0}, {"XYZ-2", 2 * 3600}, {"ABC+5:30", -(5 * 3600 + 1800)}};
  system_files files;
  for (const zone_case& c : cases) {
    zone.set(c.tz);
    file_bytes image;
    file_info info;
    ASSERT_TRUE(files.read_whole(dir.file("a.sav"), largest_save, image, info).ok) << c.tz;
    EXPECT_EQ(info.modified, utc + c.ahead) << c.tz;
  }
}

// A file longer than the most the tool reads is refused from its length
// alone: no room is made for it and none of it is read, so that a file of a
// terabyte is refused as at once as one of a byte too many (sparse files, of
// no space on the disk). Its length is told all the same.
TEST(SystemFiles, RefusesAFileLongerThanTheLargestFromItsLength) {
  temp_dir dir;
  system_files files;
  constexpr std::uintmax_t terabyte = std::uintmax_t{1} << 40;
  for (const std::uintmax_t size : {largest_save, largest_save + 1, terabyte}) {
    const std::string name = dir.file(std::to_string(size) + ".sav");
    write_bytes(name, {});
    ASSERT_EQ(::truncate(name.c_str(), static_cast<off_t>(size)), 0) << size;
    file_bytes image;
    file_info info;
    const file_status read = files.read_whole(name, largest_save, image, info);
    EXPECT_EQ(read.ok, size <= largest_save) << size;
    EXPECT_EQ(read.reason, size <= largest_save ? "" : "File too large") << size;
    EXPECT_EQ(image.length, size <= largest_save ? size : 0u) << size;
    EXPECT_EQ(info.size, size);
    ::unlink(name.c_str());
  }
}

TEST(SystemFiles, RefusesAtOnceWhatIsNotARegularFile) {
  temp_dir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ::mkdir(dir.file("folder").c_str(), 0700);
  system_files files;
  struct refused {
    std::string name;
    const char* reason;
  };
  const refused cases[] = {
      {dir.file("missing.sav"), "No such file or directory"},
      {dir.file("folder"), "Is a directory"},
      {dir.file("fifo"), "Invalid argument"},
      {"/dev/null", "Invalid argument"},
      {"/dev/zero", "Invalid argument"},
      {"", "No such file or directory"},
  };
  for (const refused& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    file_bytes image;
    file_info info;
    const file_status read = files.read_whole(c.name, largest_save, image, info);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(read.reason, c.reason) << c.name;
    // Far longer than any read takes: a read that waited for a writer or read a
    // device without end would run past it. It is no measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << c.name;
  }
}

TEST(SystemFiles, WritesSafelyBesideTheTarget) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(70000, 0x5A);
  const byte_view view(bytes.data(), bytes.size());

  ASSERT_EQ(write_file_safely(files, dir.file("new.sav"), view, {}).result, write_result::saved);
  EXPECT_EQ(read_bytes(dir.file("new.sav")), bytes);

  write_bytes(dir.file("old.sav"), {1, 2, 3});
  ASSERT_EQ(write_file_safely(files, dir.file("old.sav"), view, {}).result, write_result::saved);
  EXPECT_EQ(read_bytes(dir.file("old.sav")), bytes);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"new.sav", "old.sav"}));

  // Without the save's permissions, the new file gets those the umask gives,
  // not the temp file's.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(write_file_safely(files, dir.file("mode.sav"), view, {}).result, write_result::saved);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("mode.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// The copy gets the save's permission bits exactly, whatever the umask, and
// gets them before it is put in place; a file it replaces keeps none of its own.
TEST(SystemFiles, TheCopyGetsTheSavesPermissions) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(5000, 0x44);
  const auto mode_of = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000u;
  };
  for (const mode_t save_mode : {0600u, 0640u, 0644u}) {
    for (const mode_t umask_bits : {022u, 077u}) {
      const std::string at = std::to_string(save_mode) + " under " + std::to_string(umask_bits);
      write_bytes(dir.file("game.sav"), bytes);
      ::chmod(dir.file("game.sav").c_str(), save_mode);
      write_bytes(dir.file("game_5A31.sav"), {1});
      ::chmod(dir.file("game_5A31.sav").c_str(), 0666);
      const mode_t mask = ::umask(umask_bits);
      file_bytes image;
      file_info info;
      ASSERT_TRUE(files.read_whole(dir.file("game.sav"), largest_save, image, info).ok) << at;
      std::string temp;
      ASSERT_TRUE(
          files.write_temp_beside(dir.file("game_5A31.sav"), image.view(), info.permissions, temp)
              .ok)
          << at;
      EXPECT_EQ(mode_of(temp), save_mode) << at;
      EXPECT_EQ(files.replace(temp, dir.file("game_5A31.sav")).result, write_result::saved) << at;
      ::umask(mask);
      EXPECT_EQ(mode_of(dir.file("game_5A31.sav")), save_mode) << at;
      EXPECT_EQ(read_bytes(dir.file("game_5A31.sav")), bytes) << at;
      EXPECT_EQ(dir.names(), (std::set<std::string>{"game.sav", "game_5A31.sav"})) << at;
    }
  }
}

TEST(SystemFiles, AFailedWriteLeavesNothingBehind) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(100, 1);
  const byte_view view(bytes.data(), bytes.size());

  const write_outcome missing_dir = write_file_safely(files, dir.file("no/such/x.sav"), view, {});
  EXPECT_EQ(missing_dir.result, write_result::failed);
  EXPECT_EQ(missing_dir.reason, "No such file or directory");

  // A directory of the output name cannot be replaced by a file.
  ::mkdir(dir.file("taken.sav").c_str(), 0700);
  const write_outcome taken = write_file_safely(files, dir.file("taken.sav"), view, {});
  EXPECT_EQ(taken.result, write_result::failed);
  EXPECT_EQ(taken.reason, "Is a directory");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"taken.sav"}));

  const std::string long_name(300, 'n');
  EXPECT_EQ(write_file_safely(files, dir.file(long_name), view, {}).result, write_result::failed);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"taken.sav"}));
}

// Removing a temporary file says so when the file stays; one already gone has
// left nothing behind. A folder that takes no changes keeps its files from all
// but root, so that case runs only for other users.
TEST(SystemFiles, RemovingSaysWhetherTheFileStays) {
  temp_dir dir;
  system_files files;
  EXPECT_TRUE(files.remove(dir.file("gone.sav.tmp")).ok);
  if (::geteuid() == 0) GTEST_SKIP() << "root removes files from any folder";
  ::mkdir(dir.file("kept").c_str(), 0700);
  write_bytes(dir.file("kept/x.sav.tmp"), {1});
  ::chmod(dir.file("kept").c_str(), 0500);
  const file_status removed = files.remove(dir.file("kept/x.sav.tmp"));
  ::chmod(dir.file("kept").c_str(), 0700);
  EXPECT_FALSE(removed.ok);
  EXPECT_EQ(removed.reason, "Permission denied");
  EXPECT_EQ(read_bytes(dir.file("kept/x.sav.tmp")), std::vector<std::uint8_t>{1});
}

// A name the file system takes is saved, however little room it leaves for
// the temporary file's.
TEST(SystemFiles, SavesUnderAnyNameTheFileSystemTakes) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(1000, 0x33);
  const byte_view view(bytes.data(), bytes.size());
  for (std::size_t length : {248u, 249u, 255u}) {
    const std::string name(length, 'n');
    const write_outcome saved = write_file_safely(files, dir.file(name), view, {});
    EXPECT_EQ(saved.result, write_result::saved) << length << ": " << saved.reason;
    EXPECT_EQ(read_bytes(dir.file(name)), bytes) << length;
    EXPECT_EQ(dir.names(), (std::set<std::string>{name})) << length;
    ::unlink(dir.file(name).c_str());
  }
  const write_outcome too_long =
      write_file_safely(files, dir.file(std::string(256, 'n')), view, {});
  EXPECT_EQ(too_long.result, write_result::failed);
  EXPECT_EQ(too_long.reason, "File name too long");
  EXPECT_TRUE(dir.names().empty());
}

// While the temporary file exists the signals that would end the run are
// handled or ignored (and all are held back around its creation, rename and
// removal); after a write, failed or not, every signal is as it was, so that
// Ctrl-C at the final wait still ends the run, and a signal the run was
// started to ignore stays ignored.
TEST(SystemFiles, LeavesTheSignalsAsTheyWere) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(100, 1);
  const byte_view view(bytes.data(), bytes.size());
  ::mkdir(dir.file("taken.sav").c_str(), 0700);
  const auto old_hup = std::signal(SIGHUP, SIG_IGN);
  const auto actions = [] {
    std::vector<std::uintptr_t> handlers;
    for (int signal = 1; signal < NSIG; ++signal) {
      struct sigaction now {};
      ::sigaction(signal, nullptr, &now);
      handlers.push_back(reinterpret_cast<std::uintptr_t>(now.sa_handler));
    }
    return handlers;
  };
  const std::vector<std::uintptr_t> before = actions();
  sigset_t held_before;
  ASSERT_EQ(::sigprocmask(SIG_BLOCK, nullptr, &held_before), 0);
  for (const std::string& name : {dir.file("new.sav"), dir.file("taken.sav")}) {
    write_file_safely(files, name, view, {});
    EXPECT_EQ(actions(), before) << name;
    sigset_t held;
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, nullptr, &held), 0);
    for (int signal = 1; signal < NSIG; ++signal) {
      EXPECT_EQ(sigismember(&held, signal), sigismember(&held_before, signal))
          << name << " " << signal;
    }
  }
  std::signal(SIGHUP, old_hup);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"new.sav", "taken.sav"}));
}

// The C library keeps the first real-time signals (32 and 33 on Linux) for its
// threads: it lets no handler be set for them, and each ends the process. So
// they are held from the temporary file's creation until it has been renamed
// or removed, and end the run only then: the folder never keeps the file.
TEST(SystemFiles, TheLibrarysOwnSignalsWaitForTheTempFile) {
#if defined(__linux__)
  const std::vector<std::uint8_t> bytes(100, 3);
  for (int signal = 32; signal < SIGRTMIN; ++signal) {
    for (const bool renamed : {true, false}) {
      temp_dir dir;
      EXPECT_EXIT(
          {
            system_files files;
            std::string temp;
            if (!files
                     .write_temp_beside(dir.file("x.sav"), byte_view(bytes.data(), bytes.size()),
                                        {}, temp)
                     .ok) {
              std::_Exit(1);
            }
            ::kill(::getpid(), signal);
            // Still running, with the file there: the signal waits.
            if (::access(temp.c_str(), F_OK) == 0) std::fputs("held while the file exists", stderr);
            if (renamed) {
              files.replace(temp, dir.file("x.sav"));
            } else {
              files.remove(temp);
            }
            std::_Exit(0);
          },
          ::testing::KilledBySignal(signal), "held while the file exists")
          << signal << (renamed ? " renamed" : " removed");
      EXPECT_EQ(dir.names(), renamed ? std::set<std::string>{"x.sav"} : std::set<std::string>{})
          << signal;
    }
  }
#else
  GTEST_SKIP() << "no signals kept by the C library here";
#endif
}

// A copy past the file size limit (`ulimit -f`) fails with the system's
// reason and leaves nothing: the signal such a write raises, which would end
// the process, is ignored while the temporary file exists.
TEST(SystemFiles, AFileSizeLimitFailsTheWrite) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(100000, 2);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const write_outcome written =
      write_file_safely(files, dir.file("x.sav"), byte_view(bytes.data(), bytes.size()), {});
  ::setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(written.result, write_result::failed);
  EXPECT_EQ(written.reason, "File too large");
  EXPECT_TRUE(dir.names().empty());
}

// A folder that takes new names but cannot be read (write and search rights
// only) cannot be opened to be flushed: the copy is in place, and that is said.
// Root reads any folder, so this runs only for other users.
TEST(SystemFiles, AFolderThatCannotBeFlushedKeepsTheCopyAndSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can read any folder";
  temp_dir dir;
  ::mkdir(dir.file("drop").c_str(), 0700);
  system_files files;
  const std::vector<std::uint8_t> bytes(100, 7);
  ::chmod(dir.file("drop").c_str(), 0300);
  const write_outcome saved =
      write_file_safely(files, dir.file("drop/x.sav"), byte_view(bytes.data(), bytes.size()), {});
  ::chmod(dir.file("drop").c_str(), 0700);
  EXPECT_EQ(saved.result, write_result::saved_folder_unflushed);
  EXPECT_EQ(saved.reason, "Permission denied");
  EXPECT_EQ(read_bytes(dir.file("drop/x.sav")), bytes);
}

}  // namespace
}  // namespace quorvel
