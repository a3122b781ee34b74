/*
 * Finds the slot to read in a save image and the place of each section in it. map_save runs the
 * steps in order: choose_slot compares the two save indexes, build_section_map works out the
 * rotation and checks it, and the mapped_save that results looks sections up by id. The slot's
 * offset already counts any emulator header, so later steps need not add it.
 */
#include "save/save_image.h"

#include <limits>
#include <new>

namespace quorvel {

bool save_image::allocate(std::uintmax_t size) {
  bytes.reset();
  length = 0;
  if (size > std::numeric_limits<std::size_t>::max()) return false;
  const auto count = static_cast<std::size_t>(size);
  bytes.reset(new (std::nothrow) std::uint8_t[count == 0 ? 1 : count]);
  if (!bytes) return false;
  length = count;
  return true;
}

std::size_t probe_header(byte_view image) {
  if (!image.contains(0, layout::nocash_magic_size)) return 0;
  for (std::size_t i = 0; i < layout::nocash_magic_size; ++i) {
    if (image.u8(i) != static_cast<std::uint8_t>(layout::nocash_magic[i])) return 0;
  }
  return layout::nocash_header_size;
}

std::optional<std::size_t> choose_slot(byte_view image) {
  const std::size_t slot_a = probe_header(image);
  const std::size_t slot_b = slot_a + layout::slot_size;
  const std::size_t index_b = slot_b + layout::save_index_offset;
  // Slot B's index lies farther on than slot A's, so this one check covers both reads.
  if (!image.contains(index_b, 4)) return std::nullopt;
  const std::uint32_t a = image.u32(slot_a + layout::save_index_offset);
  const std::uint32_t b = image.u32(index_b);
  return a < b ? slot_b : slot_a;
}

namespace {

std::uint8_t id_of_physical(byte_view slot, std::size_t physical) {
  return slot.u8(physical * layout::section_size + layout::section_id_offset);
}

}  // namespace

bool build_section_map(byte_view image, std::size_t slot_base, section_map& map) {
  map.fill(0);
  if (!image.contains(slot_base, layout::slot_size)) return false;
  const byte_view slot = image.sub(slot_base, layout::slot_size);

  for (std::size_t physical = 0; physical < layout::sections_per_slot; ++physical) {
    if (id_of_physical(slot, physical) == 0) {
      for (std::size_t id = 0; id < layout::sections_per_slot; ++id) {
        // If id 0 stands at physical section 12, id 1 is expected at 13 and id 2 at (12 + 2) % 14
        // = 0.
        map[id] = (physical + id) % layout::sections_per_slot;
      }
      break;
    }
  }
  // Without an id 0 the map is still all zeros, and the first comparison fails because physical
  // section 0 bears another id.
  for (std::size_t id = 0; id < layout::sections_per_slot; ++id) {
    if (id_of_physical(slot, map[id]) != id) return false;
  }
  return true;
}

byte_view section_at(byte_view image, std::size_t slot_base, const section_map& map,
                     std::size_t id) {
  // The map's entry must come from a build that succeeded for this same `slot_base`.
  return image.sub(slot_base + map[id] * layout::section_size, layout::section_size);
}

byte_span section_at(byte_span image, std::size_t slot_base, const section_map& map,
                     std::size_t id) {
  return image.sub(slot_base + map[id] * layout::section_size, layout::section_size);
}

byte_view mapped_save::section(std::size_t id) const {
  return section_at(image, slot_base, sections, id);
}

std::optional<mapped_save> map_save(byte_view image) {
  const std::optional<std::size_t> slot = choose_slot(image);
  if (!slot) return std::nullopt;
  mapped_save save;
  save.image = image;
  save.slot_base = *slot;
  if (!build_section_map(image, save.slot_base, save.sections)) return std::nullopt;
  return save;
}

std::uint16_t section_checksum(std::ptrdiff_t length, byte_view words) {
  if (length < 4) return 0;
  // Bytes after the last whole word are left out: a length of 10 sums 2 words.
  const auto count = static_cast<std::size_t>(length) / 4;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += words.u32(i * 4);
  // Adds the high half to the low half and keeps 16 bits: a sum of 0x00012345 gives 0x2345 + 1 =
  // 0x2346.
  return static_cast<std::uint16_t>(sum + (sum >> 16));
}

}  // namespace quorvel
