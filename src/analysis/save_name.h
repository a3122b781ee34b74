#pragma once

// The names of saves: which a run takes, which are an emulator's savestates,
// and what the corrected copy is called.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/names.h"

namespace quorvel {

// What ends a folder's name in a path: '/' everywhere, and on Windows '\' too.
enum class folder_marks { slash, slash_or_backslash };

// How a front end's names are read; each front end passes those of its system.
struct path_rules {
  name_units units = name_units::bytes;
  folder_marks folders = folder_marks::slash;
};
inline constexpr path_rules posix_paths{name_units::bytes, folder_marks::slash};
inline constexpr path_rules windows_paths{name_units::utf16, folder_marks::slash_or_backslash};

// A name passes unless the file's own name has a '.' and the text from its
// last '.' on is anything but ".sav" or ".srm", in any mix of capitals and
// small letters.
bool has_save_extension(const std::string& name, folder_marks marks);

// True when the name ends, in any case, as an emulator's savestate's does:
// mGBA's ".ss0" to ".ss9", another emulator's ".st0" to ".st9", VBA's ".sgm",
// No$GBA's ".sna", RetroArch's ".state", ".state" and digits, or ".state.auto".
bool is_savestate_name(std::string_view name);

// The name of the corrected copy, beside the save. When the file's own name
// has an extension, the save argument as typed with "_XXXX" (the new value in
// upper-case hexadecimal) put before that extension, which is kept as written:
// "em.SAV" gives "em_XXXX.SAV". Otherwise the argument less the last four
// characters of the file's own name, counted in `units` and never into its
// folder (a shorter own name is cut to nothing), then "_XXXX.sav".
std::string output_name(const std::string& save_arg, std::uint16_t new_value, name_units units,
                        folder_marks marks);

// The name of a copy that matches `days` from now: as `output_name`, with
// "_in_3_days" ("_in_1_day") after the new value.
std::string later_copy_name(const std::string& save_arg, std::uint16_t new_value, unsigned days,
                            name_units units, folder_marks marks);

}  // namespace quorvel
