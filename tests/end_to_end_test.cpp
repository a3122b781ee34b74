// Runs the built tool as a process, on real files, with its standard input
// and output on pipes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "sample_save.h"
#include "session.h"
#include "temp_dir.h"
#include "words/words.h"

namespace quorvel {
namespace {

using testing::temp_dir;

class tool_process {
 public:
  tool_process(const std::vector<std::string>& args, const std::string& cwd) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(QUORVEL_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~tool_process() {
    close_input();
    if (from_ >= 0) ::close(from_);
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Reads the output until it ends with `marker` or five seconds pass.
  bool read_until(const std::string& marker) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output_.size() < marker.size() ||
           output_.compare(output_.size() - marker.size(), marker.size(), marker) != 0) {
      if (!read_some(give_up)) return false;
    }
    return true;
  }

  void send(const std::string& text) {
    if (::write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ADD_FAILURE() << "could not write to the tool";
    }
  }
  void close_input() {
    if (to_ >= 0) ::close(to_);
    to_ = -1;
  }

  // Reads to the end of the output and returns the exit status.
  int finish() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (read_some(give_up)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // As finish, but gives up after two seconds: -2 if the tool is still
  // running then (it is killed when this goes out of scope).
  int finish_soon() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (read_some(give_up)) {
    }
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > give_up) return -2;
      ::usleep(10000);
    }
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& output() const { return output_; }

 private:
  bool read_some(std::chrono::steady_clock::time_point give_up) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{from_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(from_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  bool waited_ = false;
  std::string output_;
};

std::vector<std::uint8_t> sample_save() { return testing::sample_save().build(); }

const std::string& scan_text = testing::sample_scan_text;

TEST(EndToEnd, AYesWritesTheCopyAndLeavesTheInput) {
  temp_dir dir;
  const auto input = sample_save();
  testing::write_bytes(dir.file("em.sav"), input);

  tool_process tool({"quorvel", "-e", "em.sav"}, dir.path());
  // The question reaches the pipe before the tool waits for the answer.
  ASSERT_TRUE(tool.read_until("\nEnter Y/N:")) << tool.output();
  tool.send("y\n");
  ASSERT_TRUE(tool.read_until("\n\nPress enter to exit...")) << tool.output();
  tool.send("\n");
  EXPECT_EQ(tool.finish(), 0);

  const std::string& out = tool.output();
  EXPECT_EQ(out.rfind(testing::banner + scan_text + testing::question(0x5A31) +
                          "\nChanging Quorvel Value...updating checksum...(",
                      0),
            0u)
      << out;
  EXPECT_NE(out.find(")...done!\n\nSaved \"em_5A31.sav\"\n\nRemember"), std::string::npos);
  EXPECT_EQ(testing::read_bytes(dir.file("em.sav")), input);

  const auto output = testing::read_bytes(dir.file("em_5A31.sav"));
  ASSERT_EQ(output.size(), input.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < input.size(); ++i) differing += output[i] != input[i];
  EXPECT_LE(differing, 4u);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav", "em_5A31.sav"}));
}

TEST(EndToEnd, ANoWritesNothing) {
  temp_dir dir;
  const auto input = sample_save();
  testing::write_bytes(dir.file("em.sav"), input);
  tool_process tool({"quorvel", "-e", "em.sav"}, dir.path());
  tool.send("n\n\n");
  EXPECT_EQ(tool.finish(), 0);
  EXPECT_EQ(tool.output(),
            testing::banner + scan_text + testing::question(0x5A31) + testing::closing);
  EXPECT_EQ(testing::read_bytes(dir.file("em.sav")), input);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav"}));
}

TEST(EndToEnd, TheEndOfInputEndsTheRun) {
  temp_dir dir;
  testing::write_bytes(dir.file("em.sav"), sample_save());
  tool_process tool({"quorvel", "-e", "em.sav"}, dir.path());
  tool.close_input();
  EXPECT_EQ(tool.finish(), 0);
  EXPECT_EQ(tool.output(),
            testing::banner + scan_text + testing::question(0x5A31) + testing::closing);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav"}));
}

// --help and --version print and exit without waiting for input that never
// comes: standard input stays open.
TEST(EndToEnd, HelpAndVersionDoNotWaitForInput) {
  temp_dir dir;
  for (const char* word : {"--version", "--help"}) {
    tool_process tool({"quorvel", word}, dir.path());
    EXPECT_EQ(tool.finish_soon(), 0) << word;
    if (std::string(word) == "--version") {
      EXPECT_EQ(tool.output(), words::version());
    } else {
      EXPECT_EQ(tool.output().rfind("Usage: quorvel ", 0), 0u) << tool.output();
    }
  }
}

// A name that is not a regular file fails to load at once: nothing waits for a
// writer on a FIFO or reads a device that never ends.
TEST(EndToEnd, NamesThatAreNotRegularFiles) {
  temp_dir dir;
  ASSERT_EQ(::mkdir(dir.file("box.sav").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.sav").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.sav").c_str()), 0);
  for (const char* name : {"box.sav", "pipe.sav", "zero.sav", "/dev/null", "/dev/zero"}) {
    const auto start = std::chrono::steady_clock::now();
    tool_process tool({"quorvel", "-e", name}, dir.path());
    EXPECT_TRUE(tool.read_until(testing::closing)) << name;
    tool.send("\n");
    EXPECT_EQ(tool.finish(), 0) << name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << name;
    EXPECT_EQ(tool.output(), testing::banner + "\nFile loading failed!\n" + testing::closing)
        << name;
  }
  EXPECT_EQ(dir.names(), (std::set<std::string>{"box.sav", "pipe.sav", "zero.sav"}));
}

}  // namespace
}  // namespace quorvel
