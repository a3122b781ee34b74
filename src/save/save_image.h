#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "save/byte_view.h"
#include "save/save_layout.h"

namespace quorvel {

// The save file's bytes exactly as read, in one buffer of the file's length.
struct save_image {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t length = 0;

  byte_view view() const { return byte_view(bytes.get(), length); }
  byte_span span() { return byte_span(bytes.get(), length); }

  // Makes room for exactly `size` bytes, replacing what was held. False, and
  // nothing held, when that many bytes cannot be had.
  bool allocate(std::uintmax_t size);
};

// Entry `id` is the physical index (0..13) of the section that bears id `id`.
using section_map = std::array<std::size_t, layout::sections_per_slot>;

// The size of the emulator header at the start of the image: 76 if the image
// begins with "Nocash", otherwise 0.
std::size_t probe_header(byte_view image);

// The offset of the slot to read: slot B if its save index is greater
// (unsigned) than slot A's, otherwise slot A. Nothing if the image is too short
// to hold both save indexes.
std::optional<std::size_t> choose_slot(byte_view image);

// Fills `map` by reading the slot as a rotation that starts at the first
// physical section with id 0, and tells whether every id stands where that
// rotation puts it. A slot that does not lie wholly inside the image is invalid.
bool build_section_map(byte_view image, std::size_t slot_base, section_map& map);

// The 4096-byte block of section `id`; empty if it lies outside the image.
byte_view section_at(byte_view image, std::size_t slot_base, const section_map& map,
                     std::size_t id);
byte_span section_at(byte_span image, std::size_t slot_base, const section_map& map,
                     std::size_t id);

// A save whose slot has been chosen and whose sections have been found: the
// image, the offset of the slot read and where each section id lies in it.
struct mapped_save {
  byte_view image;
  std::size_t slot_base = 0;
  section_map sections{};

  // The 4096-byte block of section `id`; empty if it lies outside the image.
  byte_view section(std::size_t id) const;
};

// Chooses the slot and maps its sections; nothing if the image is too short
// for the slot it chooses or the sections are out of order.
std::optional<mapped_save> map_save(byte_view image);

// The folded sum of the little-endian u32 words in the first `length` bytes of
// `words` (whole words only; a length under 4 gives 0).
std::uint16_t section_checksum(std::ptrdiff_t length, byte_view words);

}  // namespace quorvel
