// Writes what the page knows before its module has started to the file named,
// for the build to put into the page's script:
//
//   {"setup": SETUP, "sample": {"name": NAME, "size": BYTES,
//                               "runs": [[OFFSET, "HEX"], ...]}}
//
// SETUP holds the games, the forecast's days and the largest save (see
// setup_json), so that the page takes a file and shows its choices at once,
// while the module compiles. The sample save is the one the page reports on
// once, unseen, before the first file (its warm-up); it is mostly zeros, so it
// goes in as the runs of bytes that are not.
//
//   node quorvel_page_setup.js SAMPLE_SAVE OUTPUT

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "text/hex.h"
#include "text/json.h"
#include "web/page_report.h"

namespace {

// Zeros shorter than this inside a run stay in it: a new run costs more text.
constexpr std::size_t zeros_within_a_run = 8;
constexpr unsigned byte_digits = 2;

std::vector<std::uint8_t> whole_file(const char* path, bool& read) {
  std::vector<std::uint8_t> bytes;
  std::FILE* in = std::fopen(path, "rb");
  read = in != nullptr;
  if (!in) return bytes;
  std::uint8_t block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) bytes.insert(bytes.end(), block, block + got);
  read = std::ferror(in) == 0;
  std::fclose(in);
  return bytes;
}

// The runs of `bytes` that are not zero, each [offset, "hex"].
std::string runs_of(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> runs;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == 0) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    std::size_t end = at;  // one past the last byte that is not zero
    while (at < bytes.size() && at < end + zeros_within_a_run) {
      if (bytes[at] != 0) end = at + 1;
      ++at;
    }
    std::string hex;
    for (std::size_t i = start; i < end; ++i) {
      quorvel::append_hex(hex, bytes[i], byte_digits, quorvel::hex_letters::lower);
    }
    runs.push_back(quorvel::json::array({quorvel::json::number(start), quorvel::json::string(hex)}));
    at = end;
  }
  return quorvel::json::array(runs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: quorvel_page_setup SAMPLE_SAVE OUTPUT\n", stderr);
    return 2;
  }
  bool read = false;
  const std::vector<std::uint8_t> sample = whole_file(argv[1], read);
  if (!read) {
    std::perror(argv[1]);
    return 1;
  }
  const std::string path = argv[1];
  quorvel::json::object sample_part;
  sample_part.add("name", quorvel::json::string(path.substr(path.find_last_of('/') + 1)));
  sample_part.add("size", quorvel::json::number(sample.size()));
  sample_part.add("runs", runs_of(sample));
  quorvel::json::object built;
  built.add("setup", quorvel::web::setup_json());
  built.add("sample", std::move(sample_part).text());
  const std::string text = std::move(built).text();

  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
