#pragma once

// A save file holds the game's flash image (its two slots and whatever the
// chip holds after them) in a container: a raw file is the image itself, and
// No$GBA's uncompressed file puts a header of its own ahead of it. Each
// container is one row of the table in container.cpp, its probe and its facts
// in a file of their own; the rows are tried in order, the raw file last,
// since it takes any file. Each stores the image whole, so the image is a
// window on the file's bytes and a change of the image is a change of the
// file; a container that stores it in another form (compressed, say) would
// need a buffer of its own and a step that writes the changed image back.
//
// Some emulators keep the cartridge's clock after the flash image, in a
// footer of clock_footer_size bytes that ends the file (save/game_clock.h
// reads it): mGBA does, in 23 of 113 real saves looked at. It writes the
// image at the chip's size, then the footer; so the flash image of a
// container that may end in a footer ends where the footer begins, when what
// follows the container's own bytes is 16 bytes past a multiple of 256 and
// holds at least a 64 KiB chip and the footer. A 64 KiB chip's image with its
// footer (65,552 bytes) is thus read as the 64 KiB chip's layout
// (save/slots.h), and a blank chip with a footer as blank.

#include <cstddef>

#include "save/byte_view.h"

namespace quorvel {

inline constexpr std::size_t clock_footer_size = 16;

struct container {
  // True if `file` is held in this container.
  bool (*probe)(byte_view file);
  // Where the flash image begins: after the container's own bytes. It runs
  // to the file's end, or to the clock footer that ends the file.
  std::size_t image_at;
  // The file may end in an emulator's clock footer.
  bool may_end_in_clock_footer;
};

extern const container nocash_file;  // save/nocash_file.cpp
extern const container raw_file;     // save/container.cpp

// A save file's flash image, read out of its container.
struct flash_image {
  const container* held_in = nullptr;
  byte_span bytes;  // the image: a window on the file's bytes, up to any clock footer
};

// The flash image of `file`, through the first container whose probe takes
// it: empty when the file is no longer than the container's own bytes.
flash_image decode_container(byte_span file);

// The emulator's clock footer that ends `file`, after the image that
// `decode_container` finds: a window on its bytes, empty when there is none.
byte_view clock_footer_bytes(byte_view file);

}  // namespace quorvel
