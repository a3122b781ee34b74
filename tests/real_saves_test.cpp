// Runs the built tool, as a user would, on the saves that the games wrote
// themselves, kept beside the project (saves/ in the folder next to its root,
// never in its tree), and compares the whole output byte for byte with the
// transcripts kept with them: for each NAME.sav, NAME.expected (no option,
// standard input at its end) and NAME.forecast-65535.expected.
//
// Without that folder the test says so and skips; with
// QUORVEL_REQUIRE_REAL_SAVES set (CI lays the folder out), it fails instead.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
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
constexpr char save_extension[] = ".sav";

bool is_dir(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names, without ".sav", of the saves in `dir`, in order.
std::vector<std::string> save_names(const std::string& dir) {
  std::vector<std::string> names;
  const std::string extension = save_extension;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name.size() > extension.size() &&
          name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        names.push_back(name.substr(0, name.size() - extension.size()));
      }
    }
    ::closedir(listing);
  }
  std::sort(names.begin(), names.end());
  return names;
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

TEST(RealSaves, ReadAsTheGameReadsThem) {
  if (!is_dir(saves_dir)) {
    if (std::getenv("QUORVEL_REQUIRE_REAL_SAVES")) FAIL() << "no real saves in " << saves_dir;
    GTEST_SKIP() << "no real saves in " << saves_dir << "; nothing compared";
  }
  const std::vector<std::string> names = save_names(saves_dir);
  ASSERT_FALSE(names.empty()) << "no .sav file in " << saves_dir;
  for (const std::string& name : names) {
    // A copy in a fresh folder, so that nothing the tool might write lands
    // beside the originals.
    temp_dir dir;
    const std::string file = name + save_extension;
    const std::vector<std::uint8_t> save = read_bytes(saves_dir + "/" + file);
    ASSERT_TRUE(testing::write_bytes(dir.file(file), save));

    EXPECT_EQ(output_of({"quorvel", file}, dir.path()),
              text_of(saves_dir + "/" + name + ".expected"))
        << name;
    EXPECT_EQ(output_of({"quorvel", "--forecast=65535", file}, dir.path()),
              text_of(saves_dir + "/" + name + ".forecast-65535.expected"))
        << name << " --forecast=65535";
    EXPECT_EQ(dir.names(), std::set<std::string>{file}) << name;
    EXPECT_EQ(read_bytes(dir.file(file)), save) << name;
  }
}

}  // namespace
}  // namespace quorvel
