#pragma once

// The words of the command line that ask for something other than the
// dialogue on a save, or for a forecast run. Each counts only in its place:
// --help, --version and --json as the first argument, --forecast as the first
// or, after --json, the second, and --change only after --json.

#include <optional>
#include <string_view>

namespace quorvel {

inline constexpr std::string_view help_option = "--help";
inline constexpr std::string_view version_option = "--version";
inline constexpr std::string_view json_option = "--json";
inline constexpr std::string_view change_option = "--change";

// Whether `word` is "--forecast" or "--forecast=" and anything after it.
bool is_forecast_option(std::string_view word);

// The days such a word asks for, if they are valid; "--forecast" alone asks
// for the usual days.
std::optional<unsigned> forecast_days_of(std::string_view word);

}  // namespace quorvel
