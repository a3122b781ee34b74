#include "analysis/value_change.h"

#include <cstdio>

#include "analysis/value_scan.h"
#include "save/save_layout.h"
#include "text/utf16.h"

namespace quorvel {

namespace {

// The part of the argument that stands for ".sav".
constexpr std::size_t extension_length = 4;

// "_XXXX.sav": the new value in four upper-case hexadecimal digits.
std::string value_suffix(std::uint16_t new_value) {
  char suffix[sizeof "_FFFF.sav"];
  std::snprintf(suffix, sizeof suffix, "_%04X.sav", static_cast<unsigned>(new_value));
  return suffix;
}

}  // namespace

std::string output_name(const std::string& save_arg, std::uint16_t new_value, name_units units) {
  std::size_t kept = 0;
  if (units == name_units::utf16) {
    kept = start_of_last_utf16_units(save_arg, extension_length);
  } else if (save_arg.size() > extension_length) {
    kept = save_arg.size() - extension_length;
  }
  return save_arg.substr(0, kept) + value_suffix(new_value);
}

std::uint16_t new_value_of(const mapped_save& save) {
  return pid_low(save.section(layout::party_section)
                     .sub(layout::party_records_offset, layout::party_record_size));
}

std::uint16_t change_value(byte_span image, const mapped_save& save, const game_profile& profile,
                           std::uint16_t new_value) {
  const byte_span values = section_at(image, save.slot_base, save.sections, layout::value_section);
  values.put_u16(profile.value_offset, new_value);
  const std::uint16_t checksum =
      section_checksum(static_cast<std::ptrdiff_t>(layout::section_data_size), values.view());
  values.put_u16(layout::section_checksum_offset, checksum);
  return checksum;
}

}  // namespace quorvel
