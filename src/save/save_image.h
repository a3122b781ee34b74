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

// Where each physical section (0..13) of one slot lies in the image.
using slot_sections = std::array<std::size_t, layout::sections_per_slot>;

// The places of the physical sections of the slot that starts at `slot_base`:
// one after the other, except for slot B of a 64 KiB file, whose sections 2
// to 13 wrap round to the start of the image.
slot_sections physical_sections(byte_view image, std::size_t slot_base);

// Fills `map` by reading the slot as a rotation that starts at the first
// physical section with id 0, and tells whether every id stands where that
// rotation puts it. A slot that does not lie wholly inside the image is invalid.
bool build_section_map(byte_view image, std::size_t slot_base, section_map& map);

// True if the game itself would load the slot: its ids form the rotation, and
// every section bears the signature and the checksum of its id's data size.
bool slot_intact(byte_view image, std::size_t slot_base);

// The slot to read: the one `choose_slot` picks, unless it is not intact and
// the other one is. Nothing if the image is too short to hold both save indexes.
std::optional<std::size_t> slot_to_read(byte_view image);

// A save whose slot has been chosen and whose sections have been found: the
// image, the offset of the slot read, where its physical sections lie and
// where each section id lies among them.
struct mapped_save {
  byte_view image;
  std::size_t slot_base = 0;
  slot_sections physical{};
  section_map sections{};
  bool intact = false;  // the slot read is one the game would load (`slot_intact`)

  // The offset in the image of section `id`.
  std::size_t offset_of(std::size_t id) const { return physical[sections[id]]; }
  // The 4096-byte block of section `id`; empty if it lies outside the image.
  byte_view section(std::size_t id) const;
};

// The writable block of section `id` of `save` in `image`, the buffer it maps.
byte_span section_at(byte_span image, const mapped_save& save, std::size_t id);

// Chooses the slot and maps its sections; nothing if the image is too short
// for the slot it chooses or the sections are out of order.
std::optional<mapped_save> map_save(byte_view image);

// True when the slot read is intact and the other slot holds at least one
// section bearing the signature whose save index is greater than the read
// slot's: a newer save whose write was cut short, which the game passes over.
// Never for an erased or never-written other slot.
bool newer_save_lost(const mapped_save& save);

// The folded sum of the little-endian u32 words in the first `length` bytes of
// `words`: whole words only, so a length under 4 gives 0; a word that does not
// lie wholly inside `words` counts as 0.
std::uint16_t section_checksum(byte_view words, std::size_t length);

}  // namespace quorvel
