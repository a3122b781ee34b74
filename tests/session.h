#pragma once

// Runs whole sessions of the tool in memory.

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
                               const std::string& input = "\n") {
  script_console io(input);
  session_result result;
  result.status = run_session(args, posix_paths, io, files);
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
