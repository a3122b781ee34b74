#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "save/byte_view.h"
#include "save/save_layout.h"

namespace quorvel {

// The functions below read the game's flash image, as its container gives it
// out of the file (save/container.h): slot A at its start, slot B after it.

// Where each physical section (0..13) of one slot lies in the image.
struct slot_sections {
  std::array<std::size_t, layout::sections_per_slot> offsets{};  // by physical index

  // The offset in the image of physical section `physical`.
  std::size_t offset_of(std::size_t physical) const { return offsets[physical]; }
};

// Which physical section of a slot bears each section id.
struct section_map {
  std::array<std::size_t, layout::sections_per_slot> physical{};  // by section id

  // The physical index (0..13) of the section that bears id `id`.
  std::size_t physical_of(std::size_t id) const { return physical[id]; }
};

// The offset of the slot with the newer save: slot B if its save index is
// greater (unsigned) than slot A's, otherwise slot A. Nothing if the image is
// too short to hold both save indexes.
std::optional<std::size_t> newest_slot(byte_view image);

// The places of the physical sections of the slot that starts at `slot_base`:
// one after the other, except for slot B of a 64 KiB image, whose sections 2
// to 13 wrap round to the start of the image.
slot_sections physical_sections(byte_view image, std::size_t slot_base);

// The slot's sections read as a rotation that starts at the first physical
// section with id 0; nothing unless every id stands where that rotation puts
// it and every section lies wholly inside the image.
std::optional<section_map> section_map_of(byte_view image, const slot_sections& places);

// True if the game itself would load the slot: its ids form the rotation, and
// every section bears the signature and its data checksum.
bool slot_intact(byte_view image, std::size_t slot_base);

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
  std::size_t offset_of(std::size_t id) const {
    return physical.offset_of(sections.physical_of(id));
  }
  // The 4096-byte block of section `id`; empty if it lies outside the image.
  byte_view section(std::size_t id) const;
};

// The writable block of section `id` of `save` in `image`, the buffer it maps.
byte_span section_at(byte_span image, const mapped_save& save, std::size_t id);

// The slot the game loads, its sections mapped: the one choice every reader
// of the save makes. That is the newest slot, unless it is not intact and the
// other one is (seen in real saves: among the tests', a slot erased, one torn
// and one whose write was cut short). Nothing if the image is too short for
// that slot or its sections are out of order.
std::optional<mapped_save> mapped_save_of(byte_view image);

// True when the slot read is intact and the other slot holds at least one
// section bearing the signature whose save index is greater than the read
// slot's: a newer save whose write was cut short, which the game passes over.
// Never for an erased or never-written other slot.
bool newer_save_lost(const mapped_save& save);

// The folded sum of the little-endian u32 words in the first `length` bytes of
// `words`: whole words only, so a length under 4 gives 0; a word that does not
// lie wholly inside `words` counts as 0.
std::uint16_t section_checksum(byte_view words, std::size_t length);

// The checksum that section `id` (0..13) bears when the game wrote it whole:
// the folded sum over the id's data size (`layout::section_data_sizes`), which
// `section` (the section's block) holds.
std::uint16_t data_checksum(byte_view section, std::size_t id);

}  // namespace quorvel
