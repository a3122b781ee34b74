// Writes what the page knows before its module has started, for the build to
// put into the page: the games and the forecast's days, in its markup (see
// game_choices_html and days_field_attributes), so that the page shows its
// choices and takes a file at once while the module compiles; and for its
// script (see built_json) the largest save and the sample save it reports on
// once, unseen, before the first file (its warm-up); and the page's own words
// in each language it speaks (see page_languages_json).
//
//   node quorvel_page_setup.js SAMPLE_SAVE BUILT_JSON GAMES_HTML DAYS_ATTRIBUTES TEXTS_JSON

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "save/byte_view.h"
#include "web/page_report.h"
#include "web/page_texts.h"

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

// Writes `text` to the file at `path`; false, having said why, if it could not.
bool written_to(const char* path, const std::string& text) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::perror(path);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::perror(path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs(
        "usage: quorvel_page_setup SAMPLE_SAVE BUILT_JSON GAMES_HTML DAYS_ATTRIBUTES TEXTS_JSON\n",
        stderr);
    return 2;
  }
  bool read = false;
  const std::vector<std::uint8_t> sample = whole_file(argv[1], read);
  if (!read) {
    std::perror(argv[1]);
    return 1;
  }
  const std::string path = argv[1];
  const std::string built = quorvel::web::built_json(
      quorvel::byte_view(sample.data(), sample.size()), path.substr(path.find_last_of('/') + 1));
  const bool all = written_to(argv[2], built) &&
                   written_to(argv[3], quorvel::web::game_choices_html()) &&
                   written_to(argv[4], quorvel::web::days_field_attributes()) &&
                   written_to(argv[5], quorvel::web::page_languages_json());
  return all ? 0 : 1;
}
