// Runs the built tool, as a user would, on the files that players hold (the
// games' own saves, and an emulator's savestate), kept beside the project
// (saves/ in the folder next to its root, never in its tree), and compares the
// whole output byte for byte with the transcripts of saves/now/: each file is
// copied to a folder of its own with the modification time that
// now/file-times.txt gives it (in UTC), and run with TZ=UTC and the tool's
// clock (under libfaketime) at two nows. One minute after the file's time, for
// each NAME.EXT that has NAME.expected (no option, standard input at its end),
// NAME.forecast-65535.expected and NAME.play-in-3.expected (--play-in=3,
// answered yes); 400 days and 5 hours after it, NAME.later.expected (answered
// yes) and NAME.later.play-in-3.expected. A save whose run asks the question
// is also answered yes at the first now. Each copy differs from the save in
// the four bytes of the daily state and the checksum alone (in the value's two
// bytes when no game day has begun since the save's and no later day was
// asked for), and the game's steps for the days begun since (the day line
// says how many) and the days asked for bring its value to the PID's low half.
//
// The savestate is also run renamed to ".sav", as a user might give it.
//
// Without that folder, or without libfaketime, the test says so and skips;
// with QUORVEL_REQUIRE_REAL_SAVES set (CI lays the folder out), it fails instead.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/forecast.h"
#include "analysis/games.h"
#include "calendar/calendar.h"
#include "expected.h"
#include "local_zone.h"
#include "save/container.h"
#include "temp_dir.h"
#include "tool_process.h"

namespace quorvel {
namespace {

using testing::read_bytes;
using testing::temp_dir;
using testing::tool_process;

const std::string saves_dir = QUORVEL_SOURCE_DIR "/../shared/saves";
const std::string now_dir = saves_dir + "/now";
constexpr char expected_suffix[] = ".expected";
constexpr char forecast_suffix[] = ".forecast-65535";
constexpr char play_in_suffix[] = ".play-in-3";
constexpr char later_suffix[] = ".later";
constexpr unsigned play_in_days = 3;
// The two nows, after the file's time.
constexpr std::int64_t first_now = 60;
constexpr std::int64_t later_now = 400 * seconds_per_day + 5 * seconds_per_hour;

bool is_dir(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A file of the folder and the name its transcripts are kept under.
struct real_file {
  std::string name;  // NAME
  std::string file;  // NAME.EXT
};

std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> entries;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) entries.push_back(entry->d_name);
    ::closedir(listing);
  }
  return entries;
}

// Every file in `dir` whose NAME.expected is in `transcripts`, in order of name.
std::vector<real_file> real_files(const std::string& transcripts, const std::string& dir) {
  const std::vector<std::string> entries = entries_of(dir);
  const std::vector<std::string> expected = entries_of(transcripts);
  std::vector<real_file> files;
  for (const std::string& entry : entries) {
    const std::size_t dot = entry.rfind('.');
    if (dot == std::string::npos || dot == 0 || ends_with(entry, expected_suffix)) continue;
    const std::string name = entry.substr(0, dot);
    if (std::find(expected.begin(), expected.end(), name + expected_suffix) != expected.end()) {
      files.push_back({name, entry});
    }
  }
  std::sort(files.begin(), files.end(),
            [](const real_file& a, const real_file& b) { return a.file < b.file; });
  return files;
}

std::string text_of(const std::string& path) {
  const std::vector<std::uint8_t> bytes = read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The tool's whole output for `args` run in `dir` at `now`, its standard input closed.
std::string output_of(const std::vector<std::string>& args, const std::string& dir,
                      std::int64_t now) {
  tool_process tool(args, dir, "", now);
  tool.close_input();
  EXPECT_EQ(tool.finish(), 0) << args.back();
  return tool.output();
}

// The tool's whole output for a yes to `args` in `dir` at `now` (none: on the
// machine's clock, for a run that reads no day).
std::string yes_output_of(const std::vector<std::string>& args, const std::string& dir,
                          std::optional<std::int64_t> now = std::nullopt) {
  tool_process tool(args, dir, "", now);
  tool.send("y\n\n");
  EXPECT_EQ(tool.finish(), 0) << args.back();
  return tool.output();
}

// now/file-times.txt: each file's name, then its time as "YYYY-MM-DD HH:MM:SS" in UTC.
std::map<std::string, wall_time> file_times() {
  std::map<std::string, wall_time> times;
  std::ifstream list(now_dir + "/file-times.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string name;
    civil_time t;
    char dash = 0, colon = 0;
    if (!(fields >> name >> t.year >> dash >> t.month >> dash >> t.day >> t.hour >> colon >>
          t.minute >> colon >> t.second)) {
      continue;
    }
    times[name] = wall_time_of(t);
  }
  return times;
}

bool set_modified(const std::string& path, wall_time utc) {
  const struct timeval times[2] = {{static_cast<time_t>(utc), 0}, {static_cast<time_t>(utc), 0}};
  return ::utimes(path.c_str(), times) == 0;
}

// Where the daily state (four bytes) and section 2's checksum (two) lie in
// `file`, as the tool's own reader finds them.
struct state_places {
  std::size_t state = 0;
  std::size_t checksum = 0;
};

std::optional<state_places> places_in(std::vector<std::uint8_t> file) {
  const flash_image flash = decode_container(byte_span(file.data(), file.size()));
  const std::optional<mapped_save> save = mapped_save_of(flash.bytes.view());
  if (!save) return std::nullopt;
  const game& told = game_told_by(*save);
  if (!told.profile) return std::nullopt;
  // The flash image lies whole in the file, after any header of its container.
  const std::size_t image_start = static_cast<std::size_t>(flash.bytes.view().data() - file.data());
  const std::size_t section = image_start + save->offset_of(2);
  return state_places{section + told.profile->value_offset, section + 0xFF6};
}

// The daily state that `file` holds, by the tool's own reader.
std::uint32_t state_in(std::vector<std::uint8_t> file) {
  const flash_image flash = decode_container(byte_span(file.data(), file.size()));
  const std::optional<mapped_save> save = mapped_save_of(flash.bytes.view());
  if (!save) return 0;
  return read_daily_state(*save, *game_told_by(*save).profile);
}

// The offsets at which `a` and `b` differ (and those of the longer past the shorter).
std::vector<std::size_t> differing(const std::vector<std::uint8_t>& a,
                                   const std::vector<std::uint8_t>& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) at.push_back(i);
  }
  return at;
}

// The days that the day line of `output` says have begun since the save's day.
unsigned days_begun_in(const std::string& output) {
  static const std::regex begun(R"(; (\d+) game days? ha(?:s|ve) begun since)");
  std::smatch found;
  return std::regex_search(output, found, begun) ? std::stoul(found[1].str()) : 0;
}

// The copy of `save` made by a run asked `question` (its PID captured), if it
// asked: named NAME_PID SUFFIX.EXT in `dir`, it differs from the save in the
// daily state (or the value alone, when `steps` is 0) and the checksum; the
// game's `steps` steps bring its value to the PID and keep the low half.
void check_copy(const std::string& output, const std::regex& question, const real_file& real,
                const std::vector<std::uint8_t>& save, temp_dir& dir, const std::string& suffix,
                unsigned steps, const std::string& what) {
  std::smatch asked;
  if (!std::regex_search(output, asked, question)) return;
  const std::string& file = real.file;
  const std::string pid = asked[1].str();
  const std::string copy = real.name + "_" + pid + suffix + file.substr(real.name.size());
  EXPECT_NE(output.find("\n\nSaved \"" + copy + "\"\n\n"), std::string::npos) << what;
  EXPECT_EQ(dir.names(), (std::set<std::string>{file, copy})) << what;
  const std::vector<std::uint8_t> copied = read_bytes(dir.file(copy));
  const std::optional<state_places> places = places_in(save);
  ASSERT_TRUE(places) << what;
  const std::size_t changed = steps > 0 ? 4 : 2;
  for (const std::size_t at : differing(copied, save)) {
    const bool in_state = at >= places->state && at < places->state + changed;
    const bool in_checksum = at >= places->checksum && at < places->checksum + 2;
    EXPECT_TRUE(in_state || in_checksum) << what << ": byte " << at << " differs";
  }
  std::uint32_t state = state_in(copied);
  for (unsigned day = 0; day < steps; ++day) state = next_daily_state(state);
  EXPECT_EQ(testing::hex4(value_of_state(state)), pid) << what;
  EXPECT_EQ(state & 0xFFFF, state_in(save) & 0xFFFF) << what;
  ::unlink(dir.file(copy).c_str());
}

TEST(RealSaves, ReadAsTheGameReadsThem) {
  const bool required = std::getenv("QUORVEL_REQUIRE_REAL_SAVES") != nullptr;
  if (!is_dir(saves_dir)) {
    if (required) FAIL() << "no real saves in " << saves_dir;
    GTEST_SKIP() << "no real saves in " << saves_dir << "; nothing compared";
  }
  if (!testing::clock_can_be_set()) {
    if (required && !testing::clock_left_to_other_trees) FAIL() << testing::clock_cannot_be_set;
    GTEST_SKIP() << testing::clock_cannot_be_set << "; nothing compared";
  }
  const std::vector<real_file> files = real_files(now_dir, saves_dir);
  ASSERT_FALSE(files.empty()) << "no file with its transcript in " << now_dir;
  const std::map<std::string, wall_time> times = file_times();
  const testing::local_zone utc("UTC");
  const std::regex question(
      R"(party slot 1 \(([0-9A-F]{4})\)(?: on the game's day now)?\?\n\nEnter Y/N:)");
  const std::regex later_question(R"(party slot 1 \(([0-9A-F]{4})\) in 3 days\?\n\nEnter Y/N:)");
  for (const real_file& real : files) {
    // A copy in a fresh folder, so that nothing the tool might write lands
    // beside the originals.
    temp_dir dir;
    const std::string& file = real.file;
    const std::vector<std::uint8_t> save = read_bytes(saves_dir + "/" + file);
    ASSERT_TRUE(testing::write_bytes(dir.file(file), save));
    ASSERT_EQ(times.count(file), 1u) << file << " has no time in file-times.txt";
    ASSERT_TRUE(set_modified(dir.file(file), times.at(file))) << file;
    const std::string transcripts = now_dir + "/" + real.name;
    const std::string in_3_days = "_in_3_days";

    // A minute after the file's time.
    const std::int64_t first = times.at(file) + first_now;
    const std::string output = output_of({"quorvel", file}, dir.path(), first);
    EXPECT_EQ(output, text_of(transcripts + expected_suffix)) << file;
    EXPECT_EQ(output_of({"quorvel", "--forecast=65535", file}, dir.path(), first),
              text_of(transcripts + forecast_suffix + expected_suffix))
        << file << " --forecast=65535";
    EXPECT_EQ(dir.names(), std::set<std::string>{file}) << file;
    const std::string later = yes_output_of({"quorvel", "--play-in=3", file}, dir.path(), first);
    EXPECT_EQ(later, text_of(transcripts + play_in_suffix + expected_suffix))
        << file << " --play-in=3";
    const unsigned begun = days_begun_in(output);
    check_copy(later, later_question, real, save, dir, in_3_days, begun + play_in_days,
               file + " --play-in=3");
    if (std::regex_search(output, question)) {
      check_copy(yes_output_of({"quorvel", file}, dir.path(), first), question, real, save, dir,
                 "", begun, file);
    }

    // 400 days and 5 hours after it.
    const std::int64_t second = times.at(file) + later_now;
    const std::string now_copy = yes_output_of({"quorvel", file}, dir.path(), second);
    EXPECT_EQ(now_copy, text_of(transcripts + later_suffix + expected_suffix)) << file << " later";
    const unsigned begun_later = days_begun_in(now_copy);
    check_copy(now_copy, question, real, save, dir, "", begun_later, file + " later");
    const std::string later_copy =
        yes_output_of({"quorvel", "--play-in=3", file}, dir.path(), second);
    EXPECT_EQ(later_copy, text_of(transcripts + later_suffix + play_in_suffix + expected_suffix))
        << file << " later --play-in=3";
    check_copy(later_copy, later_question, real, save, dir, in_3_days, begun_later + play_in_days,
               file + " later --play-in=3");
    EXPECT_EQ(read_bytes(dir.file(file)), save) << file;
    EXPECT_EQ(dir.names(), std::set<std::string>{file}) << file;
  }
}

// The real savestate, renamed as a save, is told by its first bytes (a PNG
// picture that holds mGBA's state) and said to be one; nothing is written.
TEST(RealSaves, ASavestateRenamedToSavIsToldByItsContent) {
  const std::string state = "ruby_savestate.ss1";
  if (!is_dir(saves_dir)) {
    if (std::getenv("QUORVEL_REQUIRE_REAL_SAVES")) FAIL() << "no real saves in " << saves_dir;
    GTEST_SKIP() << "no real saves in " << saves_dir << "; nothing compared";
  }
  temp_dir dir;
  const std::vector<std::uint8_t> bytes = read_bytes(saves_dir + "/" + state);
  ASSERT_FALSE(bytes.empty()) << state;
  ASSERT_TRUE(testing::write_bytes(dir.file("ruby.sav"), bytes));
  EXPECT_EQ(yes_output_of({"quorvel", "ruby.sav"}, dir.path()),
            testing::banner + testing::game_not_specified + testing::says::savestate_file +
                testing::closing);
  EXPECT_EQ(dir.names(), std::set<std::string>{"ruby.sav"});
}

}  // namespace
}  // namespace quorvel
