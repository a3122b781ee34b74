/*
 * Builds the temporary file's path by splitting the target after its last separator, shortening
 * only the name, and joining folder, name and suffix again. Lengths are measured in the file
 * system's own units, while cuts are made at byte positions in the UTF-8 text.
 */
#include "system/temp_name.h"

#include "text/utf16.h"

namespace quorvel {

namespace {

// A byte that continues a UTF-8 sequence (10xxxxxx): no cut falls before it.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t measure(std::string_view text, name_units units) {
  return units == name_units::utf16 ? utf16_from_utf8(text).size() : text.size();
}

}  // namespace

std::string_view folder_part(std::string_view path, std::string_view separators) {
  const std::size_t last = path.find_last_of(separators);
  return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

std::string temp_path_beside(std::string_view target, std::string_view suffix,
                             const path_limits& limits) {
  const std::string_view folder = folder_part(target, limits.separators);
  const std::string_view name = target.substr(folder.size());
  const std::size_t folder_units = measure(folder, limits.units);
  const std::size_t suffix_units = measure(suffix, limits.units);
  const auto fits = [&](std::size_t kept) {
    const std::size_t name_units = measure(name.substr(0, kept), limits.units) + suffix_units;
    // The folder counts towards the path limit only.
    return (limits.longest_name == 0 || name_units <= limits.longest_name) &&
           (limits.longest_path == 0 || folder_units + name_units <= limits.longest_path);
  };
  std::size_t kept = name.size();
  // With a limit of 255 and a suffix of 7, a name of 255 ASCII bytes is cut to 248. At 0 the loop
  // ends even if the suffix alone does not fit.
  while (kept > 0 && !fits(kept)) {
    --kept;
    while (kept > 0 && continues_character(name[kept])) --kept;
  }
  std::string path(folder);
  path.append(name.substr(0, kept));
  path.append(suffix);
  return path;
}

}  // namespace quorvel
