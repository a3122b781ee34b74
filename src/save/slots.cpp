/*
 * Finds which of two save slots in a flash image to read and where each section id lies in it.
 * mapped_save_of drives this: the save indexes suggest a slot, the order, signature and checksum
 * checks confirm it or turn to the other slot, and the result leads from an id to a physical index
 * and then to an offset. newer_save_lost takes that result and looks at the slot passed over. No
 * state is kept between calls.
 */
#include "save/slots.h"

namespace quorvel {

std::optional<std::size_t> newest_slot(byte_view image) {
  const std::size_t index_b = layout::slot_b + layout::save_index_offset;
  // Slot B lies after slot A, so room for B's index means room for A's too.
  if (!image.contains(index_b, 4)) return std::nullopt;
  const std::uint32_t a = image.u32(layout::slot_a + layout::save_index_offset);
  const std::uint32_t b = image.u32(index_b);
  return a < b ? layout::slot_b : layout::slot_a;
}

slot_sections physical_sections(byte_view image, std::size_t slot_base) {
  const bool wrapped = image.size() == layout::small_flash_size && slot_base == layout::slot_b;
  slot_sections places;
  for (std::size_t physical = 0; physical < layout::sections_per_slot; ++physical) {
    // With slot B at 0xE000 in a 64 KiB image, physical 1 lies at 0xF000, physical 2 at 0 and
    // physical 13 at 0xB000.
    places.offsets[physical] =
        wrapped && physical >= layout::small_flash_unwrapped
            ? (physical - layout::small_flash_unwrapped) * layout::section_size
            : slot_base + physical * layout::section_size;
  }
  return places;
}

namespace {

// Reads the low byte alone, so an id stored as 0x0105 counts as 5.
std::uint8_t id_of(byte_view section) { return section.u8(layout::section_id_offset); }

bool section_intact(byte_view section, std::size_t id) {
  return section.u32(layout::section_signature_offset) == layout::section_signature &&
         section.u16(layout::section_checksum_offset) == data_checksum(section, id);
}

}  // namespace

std::optional<section_map> section_map_of(byte_view image, const slot_sections& places) {
  std::array<byte_view, layout::sections_per_slot> blocks;
  for (std::size_t physical = 0; physical < layout::sections_per_slot; ++physical) {
    if (!image.contains(places.offset_of(physical), layout::section_size)) return std::nullopt;
    blocks[physical] = image.sub(places.offset_of(physical), layout::section_size);
  }
  section_map map;
  for (std::size_t physical = 0; physical < layout::sections_per_slot; ++physical) {
    // Without an id 0 the map stays all zeros, and the loop below refuses it at id 0.
    if (id_of(blocks[physical]) == 0) {
      for (std::size_t id = 0; id < layout::sections_per_slot; ++id) {
        // If id 0 stands at physical 5, id 9 is expected at (5 + 9) % 14 = 0.
        map.physical[id] = (physical + id) % layout::sections_per_slot;
      }
      break;
    }
  }
  for (std::size_t id = 0; id < layout::sections_per_slot; ++id) {
    if (id_of(blocks[map.physical_of(id)]) != id) return std::nullopt;
  }
  return map;
}

bool slot_intact(byte_view image, std::size_t slot_base) {
  const slot_sections places = physical_sections(image, slot_base);
  const std::optional<section_map> map = section_map_of(image, places);
  // The map must come first, since the id decides how many bytes the checksum covers.
  if (!map) return false;
  for (std::size_t id = 0; id < layout::sections_per_slot; ++id) {
    const byte_view section =
        image.sub(places.offset_of(map->physical_of(id)), layout::section_size);
    if (!section_intact(section, id)) return false;
  }
  return true;
}

namespace {

// The start of the slot that is not the one at `slot_base`.
std::size_t other_slot(std::size_t slot_base) {
  return slot_base == layout::slot_a ? layout::slot_b : layout::slot_a;
}

// The slot the game loads, and whether it is intact.
struct slot_pick {
  std::size_t base = 0;
  bool intact = false;
};

std::optional<slot_pick> pick_slot(byte_view image) {
  const std::optional<std::size_t> newest = newest_slot(image);
  if (!newest) return std::nullopt;
  if (slot_intact(image, *newest)) return slot_pick{*newest, true};
  const std::size_t other = other_slot(*newest);
  if (slot_intact(image, other)) return slot_pick{other, true};
  // Neither slot is intact: the newest is still offered, and mapped_save_of accepts it if its ids
  // are in order.
  return slot_pick{*newest, false};
}

}  // namespace

byte_view mapped_save::section(std::size_t id) const {
  return image.sub(offset_of(id), layout::section_size);
}

byte_span section_at(byte_span image, const mapped_save& save, std::size_t id) {
  return image.sub(save.offset_of(id), layout::section_size);
}

std::optional<mapped_save> mapped_save_of(byte_view image) {
  const std::optional<slot_pick> slot = pick_slot(image);
  if (!slot) return std::nullopt;
  mapped_save save;
  save.image = image;
  save.slot_base = slot->base;
  save.intact = slot->intact;
  save.physical = physical_sections(image, save.slot_base);
  const std::optional<section_map> sections = section_map_of(image, save.physical);
  if (!sections) return std::nullopt;
  save.sections = *sections;
  return save;
}

bool newer_save_lost(const mapped_save& save) {
  if (!save.intact) return false;
  const byte_view image = save.image;
  const std::uint32_t index = image.u32(save.slot_base + layout::save_index_offset);
  // Goes by physical place without a section map, so a half-written slot with its ids out of order
  // is still noticed.
  for (std::size_t place : physical_sections(image, other_slot(save.slot_base)).offsets) {
    if (!image.contains(place, layout::section_size)) continue;
    const byte_view section = image.sub(place, layout::section_size);
    if (section.u32(layout::section_signature_offset) == layout::section_signature &&
        section.u32(layout::save_index_offset) > index) {
      return true;
    }
  }
  return false;
}

std::uint16_t section_checksum(byte_view words, std::size_t length) {
  const std::uint32_t sum = words.u32_sum(0, length / 4);
  // The high half is added to the low half and any carry past 16 bits is dropped: a sum of
  // 0x00030007 gives 0x000A.
  return static_cast<std::uint16_t>(sum + (sum >> 16));
}

std::uint16_t data_checksum(byte_view section, std::size_t id) {
  // The id indexes the size table unchecked, so callers must keep it within 0..13.
  return section_checksum(section, layout::section_data_sizes[id]);
}

}  // namespace quorvel
