#pragma once

// Runs whole sessions of the tool in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/run.h"
#include "expected.h"
#include "fakes.h"

namespace quorvel::testing {

struct session_result {
  std::string transcript;
  std::string unread;       // input the session left unread
  std::string errors;       // what it wrote to the error stream
  bool read_input = false;  // whether it read any input, or met its end
  int status = -1;
};

inline session_result run_tool(memory_files& files, const std::vector<std::string>& args,
                               const std::string& input = "\n", const clock_now& now = {},
                               const catalogue& cat = english_catalogue()) {
  script_console io(input);
  session_result result;
  result.status = run_session(args, posix_paths, now, io, files, cat);
  result.transcript = io.transcript();
  result.unread = io.unread();
  result.errors = io.errors();
  result.read_input = io.read_any();
  return result;
}

// Runs `quorvel [option] game.sav` on `image` and returns the session.
inline session_result run_on(const std::vector<std::uint8_t>& image, const std::string& option,
                             const std::string& input = "n\n") {
  memory_files files;
  files.files["game.sav"] = image;
  std::vector<std::string> args{"quorvel"};
  if (!option.empty()) args.push_back(option);
  args.push_back("game.sav");
  return run_tool(files, args, input);
}

// The ways the write of the copy can end, each with whether it leaves the
// copy in place (written, or with its folder not flushed) and whether the
// temporary file of a failed write could not be removed and stays.
struct write_fault {
  memory_files::fault fault;
  bool copy_in_place;
  bool left_behind = false;
};
inline const std::vector<write_fault> write_faults = {
    {memory_files::fault::none, true},          {memory_files::fault::create, false},
    {memory_files::fault::write, false},        {memory_files::fault::rename, false},
    {memory_files::fault::sync, true},          {memory_files::fault::write, false, true},
    {memory_files::fault::rename, false, true},
};
// The temporary file that such a write leaves, and why it could not be removed.
inline const std::string left_temp = "game_5A31.sav.tmp1";
inline const std::string removal_refused = "Read-only file system";

// Runs `run_once(files, fault)`, a run that writes the copy "game_5A31.sav" of
// `save`, named "game.sav" in `files`, and checks what it said, once for each
// write fault, without and with an older file of the copy's name; then checks
// the files it left: the save as it was; the copy (`copy`) in place with the
// save's permissions, or else the older file as it was; the temporary file
// when its removal failed; nothing else.
template <typename run>
void check_each_write_fault(const std::vector<std::uint8_t>& save,
                            const std::vector<std::uint8_t>& copy, run run_once) {
  const std::vector<std::uint8_t> older{9, 9, 9};
  for (const write_fault& c : write_faults) {
    for (const bool existing : {false, true}) {
      memory_files files;
      files.fail = c.fault;
      if (c.left_behind) files.remove_fails = removal_refused;
      files.files["game.sav"] = save;
      files.permissions["game.sav"] = 0640;
      if (existing) {
        files.files["game_5A31.sav"] = older;
        files.permissions["game_5A31.sav"] = 0666;
      }
      run_once(files, c);
      const std::string what = "fault " + std::to_string(static_cast<int>(c.fault)) +
                               (c.left_behind ? ", left behind" : "") +
                               (existing ? ", older copy" : "");
      EXPECT_EQ(files.files["game.sav"], save) << what;
      const std::size_t kept = c.left_behind ? 1u : 0u;
      EXPECT_EQ(files.files.size(), (c.copy_in_place || existing ? 2u : 1u) + kept) << what;
      EXPECT_EQ(files.files.count(left_temp), kept) << what;
      if (c.copy_in_place) {
        EXPECT_EQ(files.files["game_5A31.sav"], copy) << what;
        EXPECT_EQ(files.permissions["game_5A31.sav"], 0640u) << what;
      } else if (existing) {
        EXPECT_EQ(files.files["game_5A31.sav"], older) << what;
      }
    }
  }
}

// The lines of a console text: split at its line ends, empty lines left out.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The forecast lines (365 days, and the line that says where the game's clock
// cuts them) that `quorvel --forecast [option] game.sav`
// prints for `image`, one per line, without the match list before them.
inline std::vector<std::string> run_tool_forecast(const std::vector<std::uint8_t>& image,
                                                  const std::string& option);

// What a session prints between the banner and the closing prompt.
inline std::string middle(const std::string& transcript) {
  std::string text = transcript;
  if (text.compare(0, banner.size(), banner) == 0) text.erase(0, banner.size());
  if (text.size() >= closing.size() &&
      text.compare(text.size() - closing.size(), closing.size(), closing) == 0) {
    text.erase(text.size() - closing.size());
  }
  return text;
}

inline std::vector<std::string> run_tool_forecast(const std::vector<std::uint8_t>& image,
                                                  const std::string& option) {
  memory_files files;
  files.files["game.sav"] = image;
  std::vector<std::string> args{"quorvel", "--forecast"};
  if (!option.empty()) args.push_back(option);
  args.push_back("game.sav");
  std::string text = middle(run_tool(files, args, "").transcript);
  std::size_t at = text.find("\nThe game counts days only");
  if (at == std::string::npos) at = text.find("\nForecast for ");
  if (at == std::string::npos) return {};
  return lines_of(text.substr(at));
}

}  // namespace quorvel::testing
