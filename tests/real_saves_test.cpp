// Runs the built tool, as a user would, on the files that players hold (the
// games' own saves, and an emulator's savestate), kept beside the project
// (saves/ in the folder next to its root, never in its tree), and compares the
// whole output byte for byte with the transcripts kept with them: for each
// NAME.EXT that has NAME.expected (no option, standard input at its end), that
// file and NAME.forecast-65535.expected. A save whose run asks the question is
// also answered yes: its copy, NAME_XXXX.EXT, differs from it in the value and
// the checksum alone.
//
// Without that folder the test says so and skips; with
// QUORVEL_REQUIRE_REAL_SAVES set (CI lays the folder out), it fails instead.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tool_process.h"

namespace quorvel {
namespace {

using testing::read_bytes;
using testing::temp_dir;
using testing::tool_process;

const std::string saves_dir = QUORVEL_SOURCE_DIR "/../shared/saves";
constexpr char expected_suffix[] = ".expected";
constexpr char forecast_suffix[] = ".forecast-65535";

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

// Every file in `dir` whose NAME.expected is there too, in order of name.
std::vector<real_file> real_files(const std::string& dir) {
  std::vector<std::string> entries;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) entries.push_back(entry->d_name);
    ::closedir(listing);
  }
  std::vector<real_file> files;
  for (const std::string& entry : entries) {
    const std::size_t dot = entry.rfind('.');
    if (dot == std::string::npos || dot == 0 || ends_with(entry, expected_suffix)) continue;
    const std::string name = entry.substr(0, dot);
    if (std::find(entries.begin(), entries.end(), name + expected_suffix) != entries.end()) {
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

// The tool's whole output for `args` run in `dir`, its standard input closed.
std::string output_of(const std::vector<std::string>& args, const std::string& dir) {
  tool_process tool(args, dir);
  tool.close_input();
  EXPECT_EQ(tool.finish(), 0) << args.back();
  return tool.output();
}

// The tool's whole output for a yes to `file` in `dir`.
std::string yes_output_of(const std::string& file, const std::string& dir) {
  tool_process tool({"quorvel", file}, dir);
  tool.send("y\n\n");
  EXPECT_EQ(tool.finish(), 0) << file;
  return tool.output();
}

std::size_t bytes_differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t differing = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i];
  return differing;
}

TEST(RealSaves, ReadAsTheGameReadsThem) {
  if (!is_dir(saves_dir)) {
    if (std::getenv("QUORVEL_REQUIRE_REAL_SAVES")) FAIL() << "no real saves in " << saves_dir;
    GTEST_SKIP() << "no real saves in " << saves_dir << "; nothing compared";
  }
  const std::vector<real_file> files = real_files(saves_dir);
  ASSERT_FALSE(files.empty()) << "no file with its transcript in " << saves_dir;
  const std::regex question(R"(party slot 1 \(([0-9A-F]{4})\)\?\n\nEnter Y/N:)");
  for (const real_file& real : files) {
    // A copy in a fresh folder, so that nothing the tool might write lands
    // beside the originals.
    temp_dir dir;
    const std::string& file = real.file;
    const std::vector<std::uint8_t> save = read_bytes(saves_dir + "/" + file);
    ASSERT_TRUE(testing::write_bytes(dir.file(file), save));

    const std::string output = output_of({"quorvel", file}, dir.path());
    EXPECT_EQ(output, text_of(saves_dir + "/" + real.name + expected_suffix)) << file;
    EXPECT_EQ(output_of({"quorvel", "--forecast=65535", file}, dir.path()),
              text_of(saves_dir + "/" + real.name + forecast_suffix + expected_suffix))
        << file << " --forecast=65535";
    EXPECT_EQ(dir.names(), std::set<std::string>{file}) << file;

    std::smatch asked;
    if (!std::regex_search(output, asked, question)) continue;
    const std::string copy = real.name + "_" + asked[1].str() + file.substr(real.name.size());
    EXPECT_NE(yes_output_of(file, dir.path()).find("\n\nSaved \"" + copy + "\"\n\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(dir.names(), (std::set<std::string>{file, copy})) << file;
    EXPECT_LE(bytes_differing(read_bytes(dir.file(copy)), save), 4u) << file;
    EXPECT_EQ(read_bytes(dir.file(file)), save) << file;
  }
}

}  // namespace
}  // namespace quorvel
