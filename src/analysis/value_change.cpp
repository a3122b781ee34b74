#include "analysis/value_change.h"

#include "analysis/value_scan.h"
#include "console/console.h"
#include "console/file_access.h"
#include "console/prompt.h"
#include "console/run.h"
#include "console/utf16.h"
#include "save/save_image.h"
#include "save/save_layout.h"

namespace quorvel {

namespace {

// The part of the argument that stands for ".sav".
constexpr std::size_t extension_length = 4;

constexpr char reminder[] =
    "Remember that the seed is updated dayly, so either disable RTC on your emulator or save the "
    "game before implanting the seed so it holds today's date.";

}  // namespace

std::string output_name(const std::string& save_arg, std::uint16_t new_value, name_units units) {
  std::size_t kept = 0;
  if (units == name_units::utf16) {
    kept = start_of_last_utf16_units(save_arg, extension_length);
  } else if (save_arg.size() > extension_length) {
    kept = save_arg.size() - extension_length;
  }
  return save_arg.substr(0, kept) + format("_%04X.sav", new_value);
}

void offer_value_change(run_state& run, console& io, file_access& files) {
  const byte_span image = run.image.span();
  const byte_view party =
      section_at(image.view(), run.slot_base, run.sections, layout::party_section)
          .sub(layout::party_records_offset, layout::party_record_size);
  const std::uint16_t new_value = pid_low(party);

  io.print(format(
      "\nDo you want to change Quorvel Value to match PID from Pokemon in party slot 1 (%04X)?\n",
      new_value));
  if (!ask_yes_no(io)) return;

  io.print("\nChanging Quorvel Value...");
  const byte_span values = section_at(image, run.slot_base, run.sections, layout::value_section);
  values.put_u16(run.profile.value_offset, new_value);

  const std::uint16_t checksum =
      section_checksum(static_cast<std::ptrdiff_t>(layout::section_data_size), values.view());
  values.put_u16(layout::section_checksum_offset, checksum);
  io.print(format("updating checksum...(%04X)...", checksum));

  const std::string name = output_name(run.save_arg, new_value);
  const file_status saved = write_file_safely(files, name, image.view());
  if (!saved.ok) {
    print_line(io,
               format("failed!\n\nCould not save \"%s\": %s", name.c_str(), saved.reason.c_str()));
    return;
  }
  io.print(format("done!\n\nSaved \"%s\"\n\n", name.c_str()));
  io.print(reminder);
}

}  // namespace quorvel
