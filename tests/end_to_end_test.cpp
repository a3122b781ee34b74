// Runs the built tool as a process, on real files, with its standard input
// and output on pipes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include "console/prompt.h"
#include "local_zone.h"
#include "sample_save.h"
#include "session.h"
#include "temp_dir.h"
#include "tool_process.h"

namespace quorvel {
namespace {

using testing::temp_dir;
using testing::tool_process;

std::vector<std::uint8_t> sample_save() { return testing::sample_save().build(); }

const testing::expected_copy sample_copy = testing::copy_of(testing::sample_save(), 0x5A31);

// What the tool prints for the sample save up to its question.
const std::string asked = testing::banner + testing::sample_scan_text + testing::question(0x5A31);

TEST(EndToEnd, AYesWritesTheCopyAndLeavesTheInput) {
  temp_dir dir;
  const auto input = sample_save();
  testing::write_bytes(dir.file("em.sav"), input);

  tool_process tool({"quorvel", "-e", "em.sav"}, dir.path());
  // The question reaches the pipe before the tool waits for the answer.
  ASSERT_TRUE(tool.read_until(testing::says::enter_yes_no)) << tool.output();
  tool.send("y\n");
  ASSERT_TRUE(tool.read_until(testing::closing)) << tool.output();
  tool.send("\n");
  EXPECT_EQ(tool.finish(), 0);

  EXPECT_EQ(tool.output(),
            asked + testing::says::changed(sample_copy.checksum, "em_5A31.sav") + testing::closing);
  EXPECT_EQ(testing::read_bytes(dir.file("em.sav")), input);
  EXPECT_EQ(testing::read_bytes(dir.file("em_5A31.sav")), sample_copy.bytes);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav", "em_5A31.sav"}));
}

// The day line goes by the file's time on this computer's clock in its own
// time zone: a file written 90 seconds after the fixture clock's last update
// (20:00:00 on 2023-07-06 by the cartridge's clock) in a zone two hours ahead
// of UTC dates the day; the same file in UTC is five minutes too late for
// the hour after the update, and only the real-time clock's time of day is
// known. The tool runs a minute after the file's time, before the day ends.
TEST(EndToEnd, TheDayLineGoesByTheFilesTimeInTheLocalZone) {
  if (!testing::clock_can_be_set()) GTEST_SKIP() << testing::clock_cannot_be_set;
  temp_dir dir;
  testing::write_bytes(dir.file("em.sav"), sample_save());
  const wall_time utc = wall_time_of({2023, 7, 6, 18, 1, 30});
  const struct timeval times[2] = {{static_cast<time_t>(utc), 0}, {static_cast<time_t>(utc), 0}};
  ASSERT_EQ(::utimes(dir.file("em.sav").c_str(), times), 0);
  struct zone_case {
    const char* tz;
    std::string day_line;
  };
  const zone_case cases[] = {
      {"XYZ-2", testing::says::day_by_file_time("14:00:00 on Fri 2023-07-07")},
      {"UTC0", testing::says::fixture_day},
  };
  testing::local_zone zone("UTC0");
  for (const zone_case& c : cases) {
    zone.set(c.tz);  // the tool's process inherits it
    tool_process tool({"quorvel", "-e", "em.sav"}, dir.path(), "", utc + 60);
    tool.close_input();
    EXPECT_EQ(tool.finish(), 0);
    EXPECT_NE(tool.output().find(c.day_line + "\n" + testing::says::change_question(0x5A31)),
              std::string::npos)
        << c.tz << "\n"
        << tool.output();
  }
}

// The copy's name of the most bytes a file system takes (255) saves, beside
// the save and nothing else; one byte more fails with the system's reason and
// leaves only the save.
TEST(EndToEnd, TheLongestCopyNameSaves) {
  const auto input = sample_save();
  const std::string copy_suffix = "_5A31.sav";
  for (const std::size_t copy_length : {255u, 256u}) {
    temp_dir dir;
    const std::string stem(copy_length - copy_suffix.size(), 'n');
    const std::string save = stem + ".sav", copy = stem + copy_suffix;
    testing::write_bytes(dir.file(save), input);
    tool_process tool({"quorvel", "-e", save}, dir.path());
    tool.send("y\n\n");
    EXPECT_EQ(tool.finish(), 0);
    const std::string outcome =
        copy_length == 255
            ? testing::says::changed(sample_copy.checksum, copy)
            : testing::says::not_saved(sample_copy.checksum, copy, "File name too long");
    EXPECT_EQ(tool.output(), asked + outcome + testing::closing) << copy_length;
    EXPECT_EQ(testing::read_bytes(dir.file(save)), input);
    if (copy_length == 255) {
      EXPECT_EQ(testing::read_bytes(dir.file(copy)), sample_copy.bytes);
      EXPECT_EQ(dir.names(), (std::set<std::string>{save, copy}));
    } else {
      EXPECT_EQ(dir.names(), (std::set<std::string>{save}));
    }
  }
}

// A no, or the end of input at the question, writes nothing and ends the run.
TEST(EndToEnd, ANoOrTheEndOfInputWritesNothing) {
  for (const bool answered : {true, false}) {
    temp_dir dir;
    const auto input = sample_save();
    testing::write_bytes(dir.file("em.sav"), input);
    tool_process tool({"quorvel", "-e", "em.sav"}, dir.path());
    if (answered) {
      tool.send("n\n\n");
    } else {
      tool.close_input();
    }
    EXPECT_EQ(tool.finish(), 0) << answered;
    EXPECT_EQ(tool.output(), asked + testing::closing) << answered;
    EXPECT_EQ(testing::read_bytes(dir.file("em.sav")), input) << answered;
    EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav"})) << answered;
  }
}

// A word of two signs is the save when a file of that name is on the disk,
// as after "--", and an unknown option when none is; the options count after
// the save too.
TEST(EndToEnd, AWordThatBeginsWithTwoSignsIsTheSaveOnlyWhenItsFileExists) {
  struct word_case {
    std::vector<std::string> args;
    std::string expected;  // after the banner, up to the closing prompt
  };
  const word_case cases[] = {
      {{"quorvel", "-e", "--odd.sav"}, testing::sample_scan_text + testing::question(0x5A31)},
      {{"quorvel", "-e", "--", "--odd.sav"}, testing::sample_scan_text + testing::question(0x5A31)},
      {{"quorvel", "--odd.sav", "--forcast"}, testing::says::unknown_option("--forcast")},
      {{"quorvel", "-e", "--", "--forcast"}, testing::says::load_failed},
  };
  for (const word_case& c : cases) {
    temp_dir dir;
    testing::write_bytes(dir.file("--odd.sav"), sample_save());
    tool_process tool(c.args, dir.path());
    tool.send("n\n\n");
    EXPECT_EQ(tool.finish(), 0) << c.args.back();
    EXPECT_EQ(tool.output(), testing::banner + c.expected + testing::closing) << c.args.back();
    EXPECT_EQ(dir.names(), (std::set<std::string>{"--odd.sav"})) << c.args.back();
  }
}

// Endless input with no answer in it ends the question and the final wait
// as the end of input does, after 64 KiB: each character read at the question
// is complained about, and nothing is written.
TEST(EndToEnd, EndlessInputEndsTheRun) {
  temp_dir dir;
  testing::write_bytes(dir.file("em.sav"), sample_save());
  std::string complaints;
  for (std::size_t i = 0; i < longest_unanswered_input; ++i)
    complaints += testing::says::only_yes_no;
  struct endless_case {
    std::vector<std::string> args;
    std::string output;  // the whole output, or empty: any that ends in the closing prompt
  };
  const endless_case cases[] = {
      {{"quorvel", "-e", "em.sav"}, asked + complaints + testing::closing},
      {{"quorvel", "--forecast=1", "-e", "em.sav"}, ""},
  };
  for (const endless_case& c : cases) {
    tool_process tool(c.args, dir.path(), "/dev/zero");
    // A run that never ends fails here.
    EXPECT_EQ(tool.finish_soon(), 0) << c.args[1];
    const std::string& out = tool.output();
    if (c.output.empty()) {
      EXPECT_GE(out.size(), testing::closing.size()) << c.args[1];
      EXPECT_EQ(out.substr(out.size() - std::min(out.size(), testing::closing.size())),
                testing::closing)
          << c.args[1];
    } else {
      EXPECT_EQ(out, c.output);
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav"})) << c.args[1];
  }
}

// --help and --version print and exit without waiting for input that never
// comes: standard input stays open.
TEST(EndToEnd, HelpAndVersionDoNotWaitForInput) {
  temp_dir dir;
  for (const char* word : {"--version", "--help"}) {
    tool_process tool({"quorvel", word}, dir.path());
    EXPECT_EQ(tool.finish_soon(), 0) << word;
    if (std::string(word) == "--version") {
      EXPECT_EQ(tool.output(), testing::says::version(QUORVEL_VERSION));
    } else {
      EXPECT_EQ(tool.output().rfind(testing::says::help_usage, 0), 0u) << tool.output();
    }
  }
}

// A --json run reads no input: with standard input left open it ends at once,
// its output the document alone, and with --change the copy a yes writes is
// in place by then.
TEST(EndToEnd, AJsonRunDoesNotWaitForInput) {
  temp_dir dir;
  const testing::save_builder save = testing::sample_save();
  testing::write_bytes(dir.file("em.sav"), save.build());
  tool_process tool({"quorvel", "--json", "--change", "em.sav"}, dir.path());
  EXPECT_EQ(tool.finish_soon(), 0);
  const testing::expected_copy copy = testing::copy_of(save, testing::sample_party_value);
  EXPECT_EQ(tool.output(),
            R"({"quorvel_report":1,"file":"em.sav","outcome":"ready","told":"emerald",)"
            R"("game":"emerald","notes":[],"value":"0777",)"
            R"("matches":[{"place":"box","box":2,"row":1,"slot":1}],)" +
                testing::says::fixture_day_json("0777") +
                R"("change":{"offered":true,"value":"5A31"},)"
                R"("copy":{"name":"em_5A31.sav","checksum":")" +
                testing::hex4(copy.checksum) + "\"}}\n");
  EXPECT_EQ(testing::read_bytes(dir.file("em_5A31.sav")), copy.bytes);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"em.sav", "em_5A31.sav"}));
}

// A name that is not a regular file fails to load at once: nothing waits for a
// writer on a FIFO or reads a device that never ends.
TEST(EndToEnd, NamesThatAreNotRegularFiles) {
  temp_dir dir;
  ASSERT_EQ(::mkdir(dir.file("box.sav").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.sav").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.sav").c_str()), 0);
  for (const char* name : {"box.sav", "pipe.sav", "zero.sav", "/dev/null", "/dev/zero"}) {
    tool_process tool({"quorvel", "-e", name}, dir.path());
    EXPECT_TRUE(tool.read_until(testing::closing)) << name;
    tool.send("\n");
    EXPECT_EQ(tool.finish(), 0) << name;  // a load that waits or reads without end hangs
    EXPECT_EQ(tool.output(), testing::banner + testing::says::load_failed + testing::closing)
        << name;
  }
  EXPECT_EQ(dir.names(), (std::set<std::string>{"box.sav", "pipe.sav", "zero.sav"}));
}

// A file past the most the tool reads fails to load, and the line after says
// how large it is; it is refused from its length, before any of it is read
// (the files are sparse: a terabyte takes no room on the disk, and the tool
// could not make room for it in memory).
TEST(EndToEnd, AFileLargerThanTheToolReads) {
  temp_dir dir;
  struct large_case {
    std::uint64_t size;
    std::string said;
  };
  const large_case cases[] = {
      {(16u << 20) + 1, testing::says::one_byte_too_large},
      {std::uint64_t{1} << 40,
       "The file is 1048576 MiB (1099511627776 bytes), larger than the largest save the tool "
       "reads, 16 MiB (16777216 bytes).\n"},
  };
  for (const large_case& c : cases) {
    testing::write_bytes(dir.file("big.sav"), {});
    ASSERT_EQ(::truncate(dir.file("big.sav").c_str(), static_cast<off_t>(c.size)), 0);
    tool_process tool({"quorvel", "-e", "big.sav"}, dir.path());
    tool.send("\n");
    EXPECT_EQ(tool.finish_soon(), 0) << c.size;
    EXPECT_EQ(tool.output(),
              testing::banner + testing::says::load_failed + c.said + testing::closing)
        << c.size;
    EXPECT_EQ(dir.names(), (std::set<std::string>{"big.sav"})) << c.size;
  }
}

}  // namespace
}  // namespace quorvel
