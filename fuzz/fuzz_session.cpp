// libFuzzer target: the input bytes are a save image. Each input goes through
// three whole sessions in memory (game told from the save, -r, -e), each
// answered yes, and a forecast session, with the real driver, a scripted
// console and files in memory.
// Besides what the sanitizers catch, every session must keep the tool's
// promise about files, or the target aborts so that libFuzzer reports it:
//   - the session ends with the closing prompt;
//   - the save stays byte for byte as it was;
//   - nothing is written unless the session prints `Saved "NAME"`, and then
//     NAME alone is new: the save's length, at most 6 bytes changed (the daily
//     state, or its low half the value, and the checksum), all in one section;
//   - a forecast session writes nothing at all, nor does a session that reads
//     the save as another game than it tells, nor one of a save neither of
//     whose slots the game would load.
// A --json --change session on the same bytes must print one line, a document
// that names the copy (`"copy":{"name":"NAME"`) exactly when NAME alone is new,
// with the same limits on what the copy changes, and exit with 0 or 1.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "session.h"

namespace {

using quorvel::testing::memory_files;

constexpr char save_name[] = "game.sav";
constexpr char saved_prefix[] = "\nSaved \"";
constexpr char read_as_asked[] = "; it is read as ";
constexpr char neither_whole[] = "Neither save in this file is whole";
constexpr std::size_t section_bytes = 0x1000;
// The daily state (u32, the value its low half) and the checksum (u16): a copy for a
// day after the save's writes the whole state, one for the save's own day the value alone.
constexpr std::size_t changed_bytes_allowed = 6;
constexpr std::size_t compare_block = 64;

void require(bool holds, const char* what, const std::string& transcript) {
  if (holds) return;
  std::fprintf(stderr, "quorvel_fuzz: %s\n--- transcript ---\n%s\n--- end ---\n", what,
               transcript.c_str());
  std::abort();
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The name in the transcript's `Saved "NAME"`, or empty.
std::string announced_copy(const std::string& transcript) {
  const std::size_t at = transcript.find(saved_prefix);
  if (at == std::string::npos) return {};
  const std::size_t start = at + sizeof saved_prefix - 1;
  const std::size_t end = transcript.find('"', start);
  return end == std::string::npos ? std::string() : transcript.substr(start, end - start);
}

void check_copy(const std::vector<std::uint8_t>& input, const std::vector<std::uint8_t>& copy,
                const std::string& transcript) {
  require(copy.size() == input.size(), "the copy's length differs from the save's", transcript);
  std::size_t changed = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  // Whole blocks first: the byte loop runs only where a block differs.
  for (std::size_t block = 0; block < input.size(); block += compare_block) {
    const std::size_t length = std::min(compare_block, input.size() - block);
    if (std::memcmp(input.data() + block, copy.data() + block, length) == 0) continue;
    for (std::size_t i = block; i < block + length; ++i) {
      if (copy[i] == input[i]) continue;
      if (changed++ == 0) first = i;
      last = i;
    }
  }
  require(changed <= changed_bytes_allowed, "the copy changes more than 6 bytes", transcript);
  require(changed == 0 || last - first < section_bytes, "the copy's changes span sections",
          transcript);
}

// The save is as it was, and beside it stands the announced copy (`copy`,
// checked whole) or nothing. True when a copy was written.
bool check_files(memory_files& files, const std::vector<std::uint8_t>& input,
                 const std::string& copy, const std::string& transcript) {
  require(files.files.count(save_name) == 1 && files.files[save_name] == input,
          "the save was changed", transcript);
  require(files.files.size() == (copy.empty() ? 1u : 2u), "a file was written unannounced",
          transcript);
  if (copy.empty()) return false;
  require(files.files.count(copy) == 1, "the announced copy is missing", transcript);
  check_copy(input, files.files[copy], transcript);
  return true;
}

void check_session(const std::vector<std::uint8_t>& input, const char* option,
                   const char* forecast = "") {
  memory_files files;
  files.files[save_name] = input;
  std::vector<std::string> args{"quorvel"};
  if (*forecast) args.emplace_back(forecast);
  if (*option) args.emplace_back(option);
  args.emplace_back(save_name);
  const auto run = quorvel::testing::run_tool(files, args, "y\n\n");
  const std::string& transcript = run.transcript;

  require(run.status == 0, "the exit status is not 0", transcript);
  require(transcript.rfind(quorvel::testing::banner, 0) == 0, "no banner", transcript);
  require(ends_with(transcript, quorvel::testing::closing), "no closing prompt", transcript);
  if (!check_files(files, input, announced_copy(transcript), transcript)) return;
  require(!*forecast, "a forecast session wrote a copy", transcript);
  require(transcript.find(read_as_asked) == std::string::npos,
          "a copy was written for another game than the save tells", transcript);
  require(transcript.find(neither_whole) == std::string::npos,
          "a copy was written of a save the game would not load", transcript);
}

// The name in a document's `"copy":{"name":"NAME"`, or empty. The fuzzed
// save's name holds no character that JSON escapes.
std::string documented_copy(const std::string& document) {
  const std::string marker = "\"copy\":{\"name\":\"";
  const std::size_t at = document.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t start = at + marker.size();
  const std::size_t end = document.find('"', start);
  return end == std::string::npos ? std::string() : document.substr(start, end - start);
}

void check_json_session(const std::vector<std::uint8_t>& input) {
  memory_files files;
  files.files[save_name] = input;
  const auto run =
      quorvel::testing::run_tool(files, {"quorvel", "--json", "--change", save_name}, "y\n\n");
  const std::string& document = run.transcript;
  require(run.status == 0 || run.status == 1, "a --json run's status is not 0 or 1", document);
  require(!run.read_input, "a --json run read its input", document);
  require(ends_with(document, "}\n") && document.find('\n') == document.size() - 1,
          "a --json run printed more than one line", document);
  check_files(files, input, documented_copy(document), document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> input(data, data + size);
  for (const char* option : {"", "-r", "-e"}) check_session(input, option);
  check_session(input, "", "--forecast");
  check_json_session(input);
  return 0;
}
