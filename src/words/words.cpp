#include "words/words.h"

#include <string_view>

#include "words/format.h"

namespace quorvel::words {

namespace {

constexpr std::string_view rule = "------------------------------------------------------";
static_assert(rule.size() == 54);

constexpr char reminder[] =
    "Remember that the seed is updated dayly, so either disable RTC on your emulator or save the "
    "game before implanting the seed so it holds today's date.";

// A message the console prints followed by one line end.
std::string as_line(std::string text) { return text + "\n"; }

// "the next day" or "the next N days".
std::string next_days(unsigned days) {
  return days == 1 ? std::string("the next day") : format("the next %u days", days);
}

// A line of the scan with its line end taken off and its first letter in
// lower case, to follow the day it matches on.
std::string lowered_match(const creature_place& place) {
  std::string text = match_line(place);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
    text.front() = static_cast<char>(text.front() - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string banner() {
  std::string text = as_line("\n");
  text += rule;
  text += "\nQuorvel Value 1.7 by Harnoth";
  text += as_line("\n\t(+ some enhancements by Pembrake)");
  text += rule;
  return text + as_line("\n");
}

std::string usage(const std::string& program) {
  return format("\nPlease use like this: %s [-r|-s|-e] SAVEFILE\n\n or drag and drop a savefile",
                program.c_str());
}

std::string game_not_specified() { return "\nGame not specified: "; }

std::string only_save_files() {
  return as_line("\nOnly raw (.sav) and uncompressed No$GBA (.sav) save files are supported.");
}

std::string file_loading_failed() { return as_line("\nFile loading failed!"); }

std::string invalid_save() { return as_line("This is not a valid Ru/Sa/Em save file!"); }

std::string game_detected(game_family family) {
  switch (family) {
    case game_family::ruby_sapphire:
      return as_line("Ruby/Sapphire savegame detected.\n");
    case game_family::firered_leafgreen:
      return as_line("Fire Red/Leaf Green savegame detected.\n\nThese games don't have Quorvel!\n");
    case game_family::emerald:
      break;
  }
  return as_line("Emerald savegame detected.\n");
}

std::string value_line(std::uint16_t value) {
  return format("\nQuorvel Value: %02X%02X\n\n", static_cast<unsigned>(value >> 8),
                static_cast<unsigned>(value & 0xFF));
}

std::string match_line(const creature_place& place) {
  switch (place.where) {
    case creature_place::kind::party:
      return format("The Pokemon in slot %u in your party has a matching PID!\n", place.party_slot);
    case creature_place::kind::box:
      return format("The Pokemon in box %u, row %u, slot %u has a matching PID!\n", place.box.box,
                    place.box.row, place.box.slot);
    case creature_place::kind::daycare:
      break;
  }
  return as_line(place.daycare == 1 ? "The first Pokemon at the Day Care has a matching PID!"
                                    : "The second Pokemon at the Day Care has a matching PID!");
}

std::string no_match() { return as_line("No Pokemon in the savegame has a matching PID."); }

std::string findings(const save_findings& found) {
  std::string text;
  if (found.detected) text += game_detected(*found.detected);
  switch (found.outcome) {
    case save_outcome::invalid:
      return text + invalid_save();
    case save_outcome::no_quorvel:
      return text;
    case save_outcome::ready:
      break;
  }
  text += value_line(found.value);
  for (const creature_place& place : found.matches) text += match_line(place);
  if (found.matches.empty()) text += no_match();
  return text;
}

std::string change_question(std::uint16_t new_value) {
  return format(
      "\nDo you want to change Quorvel Value to match PID from Pokemon in party slot 1 (%04X)?\n",
      static_cast<unsigned>(new_value));
}

std::string change_button(std::uint16_t new_value) {
  return format("Change the value to %04X (party slot 1)", static_cast<unsigned>(new_value));
}

std::string enter_yes_no() { return "\nEnter Y/N:"; }

std::string only_yes_no() { return "\nPlease input only Y/N:"; }

std::string changing_value(std::uint16_t checksum) {
  return "\nChanging Quorvel Value..." +
         format("updating checksum...(%04X)...", static_cast<unsigned>(checksum));
}

std::string saved(const std::string& name) {
  return format("done!\n\nSaved \"%s\"\n\n", name.c_str()) + reminder;
}

std::string saved_unsynced(const std::string& name, const std::string& reason) {
  return format("done!\n\nSaved \"%s\", but could not flush its folder to the disk: %s\n\n",
                name.c_str(), reason.c_str()) +
         reminder;
}

std::string handed_to_browser(const std::string& name) {
  return format("done!\n\nHanded the copy to your browser to download as \"%s\": look for it "
                "among your downloads.\n\n",
                name.c_str()) +
         reminder;
}

std::string save_failed(const std::string& name, const std::string& reason) {
  return as_line(format("failed!\n\nCould not save \"%s\": %s", name.c_str(), reason.c_str()));
}

std::string press_enter() { return "\n\nPress enter to exit..."; }

std::string forecast_header(unsigned days) {
  return as_line("\nForecast for " + next_days(days) + ":");
}

std::string forecast_line(const forecast_day& day, const creature_place& place) {
  const char* unit = day.day == 1 ? "day" : "days";
  return as_line(
      format("In %u %s (Quorvel Value %04X) ", day.day, unit, static_cast<unsigned>(day.value)) +
      lowered_match(place));
}

std::string forecast_no_match(unsigned days) {
  return as_line("No Pokemon in the savegame has a matching PID in " + next_days(days) + ".");
}

std::string forecast(const std::vector<forecast_day>& found, unsigned days) {
  std::string text = forecast_header(days);
  for (const forecast_day& day : found) {
    for (const creature_place& place : day.matches) text += forecast_line(day, place);
  }
  if (found.empty()) text += forecast_no_match(days);
  return text;
}

std::string forecast_limit(const forecast_span& span) {
  const char* unit = span.limit == 1 ? "day" : "days";
  return as_line(format(
      "\nThe game counts days only up to day %u of its clock; this save is on day %u, so the "
      "forecast ends after %u %s.",
      last_clock_day, span.save_day, span.limit, unit));
}

std::string forecast(const std::vector<forecast_day>& found, const forecast_span& span) {
  std::string text = span.limited() ? forecast_limit(span) : std::string();
  if (span.days > 0) text += forecast(found, span.days);
  return text;
}

std::string bad_forecast_days() {
  return as_line("\nPlease give the days as a number from 1 to 65535, like --forecast=365.");
}

std::string page_bad_forecast_days() {
  return as_line(format("\nPlease type the days to look ahead as a whole number from 1 to %u.",
                        max_forecast_days));
}

std::string help() {
  return "Usage: quorvel [-r|-s|-e] SAVEFILE\n"
         "  or:  quorvel --forecast[=DAYS] [-r|-s|-e] SAVEFILE\n"
         "  or:  quorvel --help | --version\n"
         "\n"
         "Shows the Quorvel value of a Ruby, Sapphire or Emerald save file and names every\n"
         "creature in the party, the PC boxes and the Day Care whose PID low half equals it.\n"
         "Then it offers to write a copy beside the save, NAME_XXXX.sav, with the value set to\n"
         "the PID low half of the creature in party slot 1 (answer Y or N). The save file\n"
         "itself is never written. Every run ends by waiting for Enter, and the exit status\n"
         "is always 0.\n"
         "\n"
         "SAVEFILE is a raw save (.sav) or an uncompressed No$GBA save (.sav); a name without\n"
         "any '.' is accepted too.\n"
         "\n"
         "Options:\n"
         "  -r, -s             read the save as Ruby/Sapphire\n"
         "  -e                 read the save as Emerald; without a game option the game is\n"
         "                     told from the save, and Fire Red/Leaf Green saves are refused\n"
         "  --forecast[=DAYS]  instead of offering the change, list the days from 1 to DAYS\n"
         "                     (1 to 65535, 365 if not given) on which the value will match\n"
         "                     a creature of the save, up to the game clock's last day\n"
         "                     (32767); asks nothing and writes nothing;\n"
         "                     it must be the first argument\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}

std::string version() {
  return as_line("quorvel " QUORVEL_VERSION) +
         as_line("Copyright (c) 2026 the quorvel developers\n") +
         as_line("MIT License: free to use, copy, change and share, with NO WARRANTY; see LICENSE.");
}

}  // namespace quorvel::words
