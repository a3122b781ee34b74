#include "analysis/value_change.h"

#include "analysis/value_scan.h"
#include "save/save_layout.h"

namespace quorvel {

std::uint16_t new_value_of(const mapped_save& save) {
  return pid_low(save.section(layout::party_section)
                     .sub(layout::party_records_offset, layout::party_record_size));
}

std::uint16_t change_value(byte_span image, const mapped_save& save, const game_profile& profile,
                           std::uint16_t new_value) {
  const byte_span values = section_at(image, save, layout::value_section);
  values.put_u16(profile.value_offset, new_value);
  const std::uint16_t checksum = data_checksum(values.view(), layout::value_section);
  values.put_u16(layout::section_checksum_offset, checksum);
  return checksum;
}

}  // namespace quorvel
