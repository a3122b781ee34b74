#include "analysis/save_name.h"

#include <cstdio>
#include <string_view>

#include "text/utf16.h"

namespace quorvel {

namespace {

// The only extension a save may have, if its name has one at all.
constexpr std::string_view save_extension = ".sav";

// The part of the argument that stands for ".sav".
constexpr std::size_t extension_length = 4;

// "_XXXX.sav": the new value in four upper-case hexadecimal digits.
std::string value_suffix(std::uint16_t new_value) {
  char suffix[sizeof "_FFFF.sav"];
  std::snprintf(suffix, sizeof suffix, "_%04X.sav", static_cast<unsigned>(new_value));
  return suffix;
}

}  // namespace

bool has_save_extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || std::string_view(name).substr(dot) == save_extension;
}

std::string output_name(const std::string& save_arg, std::uint16_t new_value, name_units units) {
  std::size_t kept = 0;
  if (units == name_units::utf16) {
    kept = start_of_last_utf16_units(save_arg, extension_length);
  } else if (save_arg.size() > extension_length) {
    kept = save_arg.size() - extension_length;
  }
  return save_arg.substr(0, kept) + value_suffix(new_value);
}

}  // namespace quorvel
