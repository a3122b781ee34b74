#include "save/container.h"

namespace quorvel {

namespace {

bool any_file(byte_view) { return true; }

byte_span whole_file(byte_span file) { return file; }

// The containers, tried in this order; the raw file takes any file.
constexpr const container* containers[] = {&nocash_file, &raw_file};

}  // namespace

const container raw_file{any_file, whole_file};

flash_image decode_container(byte_span file) {
  flash_image flash;
  for (const container* candidate : containers) {
    if (!candidate->probe(file.view())) continue;
    flash.held_in = candidate;
    flash.bytes = candidate->image(file);
    break;
  }
  return flash;
}

byte_span stored_whole_from(byte_span file, std::size_t offset) {
  return offset <= file.size() ? file.sub(offset, file.size() - offset) : byte_span();
}

}  // namespace quorvel
