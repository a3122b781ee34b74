/*
 * Edits the Quorvel value, or the whole daily state, in place in a flash image and then brings its
 * section's checksum up to date. Both writers find the section through `save`, so `save` must map
 * the very image that is passed.
 */
#include "analysis/value_change.h"

#include "analysis/value_scan.h"
#include "save/save_layout.h"

namespace quorvel {

std::uint16_t new_value_of(const mapped_save& save) {
  return pid_low(save.section(layout::party_section)
                     .sub(layout::party_records_offset, layout::party_record_size));
}

namespace {

// Refreshes the checksum of section 2, `values`, over its data and returns it.
std::uint16_t refresh_checksum(byte_span values) {
  // The sum is taken over the bytes as they now stand, so this must run after the data is written.
  const std::uint16_t checksum = data_checksum(values.view(), layout::value_section);
  values.put_u16(layout::section_checksum_offset, checksum);
  return checksum;
}

}  // namespace

std::uint16_t change_value(byte_span image, const mapped_save& save, const game_profile& profile,
                           std::uint16_t new_value) {
  const byte_span values = section_at(image, save, layout::value_section);
  values.put_u16(profile.value_offset, new_value);
  return refresh_checksum(values);
}

std::uint16_t change_daily_state(byte_span image, const mapped_save& save,
                                 const game_profile& profile, std::uint32_t state) {
  constexpr unsigned half_bits = 16;
  const byte_span values = section_at(image, save, layout::value_section);
  // A state of 0x5A311234 puts 0x5A31 in the value and 0x1234 in the low half.
  values.put_u16(profile.value_offset, static_cast<std::uint16_t>(state >> half_bits));
  values.put_u16(profile.value_offset + layout::daily_state_low_after_value,
                 static_cast<std::uint16_t>(state & 0xFFFF));
  return refresh_checksum(values);
}

}  // namespace quorvel
