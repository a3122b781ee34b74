#include "save/container.h"

#include "save/save_layout.h"

namespace quorvel {

namespace {

bool any_file(byte_view) { return true; }

// The containers, tried in this order; the raw file takes any file.
constexpr const container* containers[] = {&nocash_file, &raw_file};

const container& container_of(byte_view file) {
  for (const container* candidate : containers) {
    if (candidate->probe(file)) return *candidate;
  }
  return raw_file;
}

// The emulators write the image at the chip's size, a multiple of 256 bytes,
// then the footer: so it lies in the real save of a 128 KiB chip with its
// footer (131,088 bytes); a 64 KiB chip's gives 65,552.
constexpr std::size_t footer_alignment = 0x100;
constexpr std::size_t least_footed = layout::small_flash_size + clock_footer_size;

// Where the image and the footer lie in a file.
struct file_parts {
  std::size_t image_at = 0;
  std::size_t image_size = 0;
  std::size_t footer_size = 0;  // after the image, to the file's end
};

file_parts parts_of(const container& held_in, std::size_t file_size) {
  file_parts parts;
  parts.image_at = held_in.image_at < file_size ? held_in.image_at : file_size;
  const std::size_t stored = file_size - parts.image_at;
  const bool footed = held_in.may_end_in_clock_footer && stored >= least_footed &&
                      stored % footer_alignment == clock_footer_size;
  parts.footer_size = footed ? clock_footer_size : 0;
  parts.image_size = stored - parts.footer_size;
  return parts;
}

}  // namespace

const container raw_file{any_file, 0, true};

flash_image decode_container(byte_span file) {
  flash_image flash;
  flash.held_in = &container_of(file.view());
  const file_parts parts = parts_of(*flash.held_in, file.size());
  flash.bytes = file.sub(parts.image_at, parts.image_size);
  return flash;
}

byte_view clock_footer_bytes(byte_view file) {
  const file_parts parts = parts_of(container_of(file), file.size());
  return file.sub(parts.image_at + parts.image_size, parts.footer_size);
}

}  // namespace quorvel
