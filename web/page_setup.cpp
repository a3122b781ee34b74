// Writes what the page knows before its module has started (see built_json)
// to the file named, for the build to put into the page's script: the games,
// the forecast's days and the largest save, so that the page takes a file and
// shows its choices at once while the module compiles; and the sample save
// the page reports on once, unseen, before the first file (its warm-up).
//
//   node quorvel_page_setup.js SAMPLE_SAVE OUTPUT

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "save/byte_view.h"
#include "web/page_report.h"

namespace {

// The bytes of the file at `path`; false in `read` if it could not be read.
std::vector<std::uint8_t> whole_file(const char* path, bool& read) {
  std::vector<std::uint8_t> bytes;
  std::FILE* in = std::fopen(path, "rb");
  read = in != nullptr;
  if (!in) return bytes;
  std::uint8_t block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  read = std::ferror(in) == 0;
  std::fclose(in);
  return bytes;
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
  const std::string text = quorvel::web::built_json(
      quorvel::byte_view(sample.data(), sample.size()), path.substr(path.find_last_of('/') + 1));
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
