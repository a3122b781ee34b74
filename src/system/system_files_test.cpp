#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>

#include "system/system_io.h"
#include "local_zone.h"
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
  ASSERT_TRUE(files.read_whole(dir.file("a.sav"), image).ok);
  ASSERT_EQ(image.length, bytes.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.bytes.get()));

  write_bytes(dir.file("empty.sav"), {});
  EXPECT_TRUE(files.read_whole(dir.file("empty.sav"), image).ok);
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
    EXPECT_EQ(files.modified_at(dir.file("a.sav")), utc + c.ahead) << c.tz;
  }
  EXPECT_FALSE(files.modified_at(dir.file("missing.sav")));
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
    const file_status read = files.read_whole(c.name, image);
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

  ASSERT_EQ(write_file_safely(files, dir.file("new.sav"), view).result, write_result::saved);
  EXPECT_EQ(read_bytes(dir.file("new.sav")), bytes);

  write_bytes(dir.file("old.sav"), {1, 2, 3});
  ASSERT_EQ(write_file_safely(files, dir.file("old.sav"), view).result, write_result::saved);
  EXPECT_EQ(read_bytes(dir.file("old.sav")), bytes);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"new.sav", "old.sav"}));

  // The new file gets the permissions the umask gives, not the temp file's.
  const mode_t mask = ::umask(022);
  ASSERT_EQ(write_file_safely(files, dir.file("mode.sav"), view).result, write_result::saved);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("mode.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(SystemFiles, AFailedWriteLeavesNothingBehind) {
  temp_dir dir;
  system_files files;
  const std::vector<std::uint8_t> bytes(100, 1);
  const byte_view view(bytes.data(), bytes.size());

  const write_outcome missing_dir = write_file_safely(files, dir.file("no/such/x.sav"), view);
  EXPECT_EQ(missing_dir.result, write_result::failed);
  EXPECT_EQ(missing_dir.reason, "No such file or directory");

  // A directory of the output name cannot be replaced by a file.
  ::mkdir(dir.file("taken.sav").c_str(), 0700);
  const write_outcome taken = write_file_safely(files, dir.file("taken.sav"), view);
  EXPECT_EQ(taken.result, write_result::failed);
  EXPECT_EQ(taken.reason, "Is a directory");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"taken.sav"}));

  const std::string long_name(300, 'n');
  EXPECT_EQ(write_file_safely(files, dir.file(long_name), view).result, write_result::failed);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"taken.sav"}));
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
    const write_outcome saved = write_file_safely(files, dir.file(name), view);
    EXPECT_EQ(saved.result, write_result::saved) << length << ": " << saved.reason;
    EXPECT_EQ(read_bytes(dir.file(name)), bytes) << length;
    EXPECT_EQ(dir.names(), (std::set<std::string>{name})) << length;
    ::unlink(dir.file(name).c_str());
  }
  const write_outcome too_long = write_file_safely(files, dir.file(std::string(256, 'n')), view);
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
    write_file_safely(files, name, view);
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
      write_file_safely(files, dir.file("x.sav"), byte_view(bytes.data(), bytes.size()));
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
      write_file_safely(files, dir.file("drop/x.sav"), byte_view(bytes.data(), bytes.size()));
  ::chmod(dir.file("drop").c_str(), 0700);
  EXPECT_EQ(saved.result, write_result::saved_folder_unflushed);
  EXPECT_EQ(saved.reason, "Permission denied");
  EXPECT_EQ(read_bytes(dir.file("drop/x.sav")), bytes);
}

}  // namespace
}  // namespace quorvel
