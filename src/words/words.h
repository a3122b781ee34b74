#pragma once

// The tool's words: every message it shows, written once. What a run finds is
// said in lines, one string per line and no line end inside; each line has a
// kind, by which the console puts its empty lines around it, while the page
// shows every line alike. The console's own dialogue (the banner, the prompts,
// the help) is given as the console prints it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/course_findings.h"
#include "analysis/forecast.h"
#include "analysis/game_day.h"
#include "analysis/games.h"
#include "analysis/value_scan.h"
#include "text/catalogue.h"

namespace quorvel::words {

enum class line_kind {
  refusal,           // the name or the file cannot be taken
  savestate,         // after a refusal: the file is an emulator's savestate
  too_large,         // after a failed load: the file is longer than any save the tool reads
  invalid,           // the save cannot be read, the file holds none yet, or it begins as an
                     // emulator's savestate
  detection,         // the game told from the save
  note,              // before the value: the newest save is lost, neither save is whole, or the
                     // game is not the told one
  value,             // today's Quorvel value
  scan,              // a matching creature, or that none matches
  day,               // when the save's game day ends, or why the value stays
  day_after,         // right after the day line: when the game's day now ends, or of its dates
  forecast_limit,    // the game's clock ends before the days asked for
  forecast_heading,  // the days the forecast looks at
  forecast,          // a creature that matches on a later day, or that none does
  days_refused,      // the days asked for are not a number the forecast takes
  command_refused,   // the command line is none of the tool's forms
};

struct line {
  line_kind kind;
  std::string text;
};

// What a run says of a save, up to the change: why it stops (and, for a
// savestate's name, what it is; for a file that holds no save and begins as
// a savestate, that line in place of the invalid line), or the value and every match or the no-match
// line, then the line of the save's game day; first the detection lines when
// the game was told from the save, and right before the value the notes that
// the newest save is lost or that neither save is whole, and that the save is
// read as another game than it tells.
std::vector<line> report(const course_findings& found, const catalogue& cat = english_catalogue());

// The lines of the report that say more of the file than how far the run got
// and what it read, in their order: for a refused name or a file that holds
// no save, that it is an emulator's savestate; for a ready save, that the newest save in the file
// is lost or that neither save in it is whole (never both), and that the save
// is read as another game than it tells. `report` says them in their places.
std::vector<line> notes(const course_findings& found, const catalogue& cat = english_catalogue());

// The line that says where the game's clock cuts the days asked for, when it
// does; then, unless no day is left, the forecast's heading and a line for
// each creature on each day it matches, or the line that says none does; each
// with the start of its day when `save_day` (the save's) is dated.
std::vector<line> forecast(const forecast_findings& found, const game_day* save_day = nullptr,
                           const catalogue& cat = english_catalogue());

// The page says so of the days typed in its field when they are not a number
// from least_forecast_days to max_forecast_days.
line page_bad_forecast_days(const catalogue& cat = english_catalogue());

// The page's words for files it does not read: several given at once (it
// reads one save at a time), or one of `size` bytes, more than the `largest`
// it reads (said after the console's line for a file that cannot be loaded).
line page_one_save_at_a_time(std::size_t files, const catalogue& cat = english_catalogue());
line page_too_large(std::uint64_t size, std::uint64_t largest, const catalogue& cat = english_catalogue());

// The console's words for a file of `size` bytes, more than the `largest` it
// reads, said after its line for a file that cannot be loaded.
line too_large(std::uint64_t size, std::uint64_t largest, const catalogue& cat = english_catalogue());

// The question of the change, with the value a yes sets (for a copy that
// matches `play_in` days after the game's day now, when not 0, or for the
// game's day now when it is not the save's own), and the page's button that
// makes the same change.
std::string change_question(std::uint16_t new_value, unsigned play_in = 0,
                            bool for_day_now = false, const catalogue& cat = english_catalogue());
std::string change_button(std::uint16_t new_value, unsigned play_in = 0, bool for_day_now = false, const catalogue& cat = english_catalogue());

// What the page's button says once it has handed over the copy it made; each
// says the day as the question does.
std::string change_button_done(std::uint16_t new_value, unsigned play_in = 0,
                               bool for_day_now = false, const catalogue& cat = english_catalogue());

// What is said where the question would be when a ready run offers no
// change: the party is empty, or the save is read as another game than it
// tells: the line for `offer`, nothing for offered; for a save that neither
// slot holds whole, that the game would not load it.
std::string instead_of_change(change_offer offer, const catalogue& cat = english_catalogue());

// After a yes: the value and the checksum changed in memory (the start of a
// line), then "done!" and where the copy is, with the reminder that the value
// changes every day; or "failed!" and why.
std::string changing_value(std::uint16_t checksum, const catalogue& cat = english_catalogue());
std::string done(const catalogue& cat = english_catalogue());
std::string saved(const std::string& name, const catalogue& cat = english_catalogue());
std::string reminder(const catalogue& cat = english_catalogue());
std::string failed(const catalogue& cat = english_catalogue());
std::string could_not_save(const std::string& name, const std::string& reason, const catalogue& cat = english_catalogue());

// After a failed write: its temporary file `name` is still there, since it
// could not be removed, for the system's `reason`. One line without a line end.
std::string temp_left_behind(const std::string& name, const std::string& reason, const catalogue& cat = english_catalogue());

// The page's word where the console says "Saved": it handed the copy to the
// browser to download under that name, and cannot know where the browser put it.
std::string handed_to_browser(const std::string& name, const catalogue& cat = english_catalogue());

// The words that close a yes whose copy was saved: the reminder that the
// value changes every day, or for a copy for a later day on which of the
// game's days it matches.
std::string copy_closing(const value_copy& copy, const course_findings& found, const catalogue& cat = english_catalogue());

// The page's word when the browser would not take the copy it made.
std::string page_copy_not_handed(const catalogue& cat = english_catalogue());

// The lines after a yes whose copy was made, as the page shows them, the
// copy handed over as `name` and closed by `closing` (`copy_closing`).
std::vector<std::string> copy_made(std::uint16_t checksum, const std::string& name,
                                   const std::string& closing, const catalogue& cat = english_catalogue());

// A game's name as the messages say it ("Ruby/Sapphire").
const char* game_name(const game& told, const catalogue& cat = english_catalogue());

// The console's own dialogue, line ends included.

// The start of every run: two empty lines, a rule, the title and credit, the
// rule again and one empty line.
std::string banner();

// The --json document could not be written to standard output, with the
// system's reason; one line without a line end. The second form says that
// the copy `name` was written all the same.
std::string report_not_written(const std::string& reason, const catalogue& cat = english_catalogue());
std::string report_not_written_copy_written(const std::string& reason, const std::string& name, const catalogue& cat = english_catalogue());

// No game option: the game is told from the save. No line end: the next
// message goes on in the same line.
std::string game_not_specified(const catalogue& cat = english_catalogue());

// The prompt for the answer, and the complaint about any other character.
std::string enter_yes_no(const catalogue& cat = english_catalogue());
std::string only_yes_no(const catalogue& cat = english_catalogue());

// The copy is in place, but its folder could not be flushed to the disk, so a
// crash could still lose it.
std::string saved_unsynced(const std::string& name, const std::string& reason, const catalogue& cat = english_catalogue());

// The end of every run, before the wait for a key.
std::string press_enter(const catalogue& cat = english_catalogue());

// --version: "quorvel" and the version of the build, the copyright and the license.
std::string version(const catalogue& cat = english_catalogue());

}  // namespace quorvel::words
