#pragma once

// What the page shows for a chosen save, made of the tool's own words: the
// report the console prints (without its banner, question, prompts and final
// wait), the change it offers, the forecast, and the corrected copy.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/game_profile.h"

namespace quorvel::web {

// The game choice of the page: like no option, -r or -e on the command line.
enum class game_choice { detect, ruby_sapphire, emerald };

// The page's game choice by its number: 0 detect, 1 Ruby/Sapphire,
// 2 Emerald; any other number detects.
game_choice game_choice_of(int number);

// The most bytes the page takes from a file; a larger one cannot be loaded.
inline constexpr std::size_t largest_save = 16u << 20;

// A chosen file: its name (without any folder) and its bytes, or nothing when
// it could not be read.
struct chosen_file {
  std::string name;
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0;
  bool readable = false;
};

struct save_report {
  std::vector<std::string> lines;           // one per line of the console's report
  std::optional<std::string> change_label;  // when the console would ask
  std::vector<std::string> forecast;        // when there is a value to forecast
};

// The report of `file` read as `game`, with the forecast of `forecast_days`
// (1 to 65535; another number gives the page's complaint about the days).
save_report report_save(const chosen_file& file, game_choice game, long forecast_days);

// The corrected copy of a save that report_save offered to change: its name,
// its bytes and the lines the console prints after a yes, but for the line of
// the save: the page hands the copy to the browser instead. Nothing for a file
// whose report offers no change.
struct corrected_copy {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> lines;
};
std::optional<corrected_copy> correct_save(const chosen_file& file, game_choice game);

// The lines of a console text: split at its line ends, empty lines left out.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace quorvel::web
