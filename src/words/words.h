#pragma once

// The tool's words: every message it shows, written once. Each function gives
// the text exactly as the console prints it, line ends included, so that every
// front end says the same thing.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/findings.h"
#include "analysis/forecast.h"
#include "analysis/value_scan.h"
#include "save/game_profile.h"

namespace quorvel::words {

// The start of every run: two empty lines, a rule, the title and credit, the
// rule again and one empty line.
std::string banner();

// The command line did not name one save; `program` is argument 0 as invoked.
std::string usage(const std::string& program);

// No game option: the game is told from the save. No line end: the next
// message goes on in the same line.
std::string game_not_specified();

// The name has an extension other than exactly ".sav".
std::string only_save_files();

// The file could not be read whole.
std::string file_loading_failed();

// No valid slot, or a party size outside 1 to 6.
std::string invalid_save();

// The line that says which game the save's code tells, and for Fire Red/Leaf
// Green that it has no Quorvel value.
std::string game_detected(game_family family);

// "\nQuorvel Value: XXXX\n\n".
std::string value_line(std::uint16_t value);

// The line that names one matching creature.
std::string match_line(const creature_place& place);

// No creature matches.
std::string no_match();

// What a run says about a save after loading it: the detection line when the
// game was told from the save, then the invalid-save line, or the value and
// every match line or the no-match line.
std::string findings(const save_findings& found);

// The question of the change stage, with the value a yes sets.
std::string change_question(std::uint16_t new_value);

// The page's button that makes the same change as a yes.
std::string change_button(std::uint16_t new_value);

// The prompt for the answer, and the complaint about any other character.
std::string enter_yes_no();
std::string only_yes_no();

// The value and the checksum have been changed in memory; the saved or failed
// line follows on the same console line.
std::string changing_value(std::uint16_t checksum);

// The copy is in place: its name, then the reminder that the value changes
// every day (no line end after it).
std::string saved(const std::string& name);

// The copy is in place, but its folder could not be flushed to the disk, so a
// crash could still lose it; then the reminder, as after `saved`.
std::string saved_unsynced(const std::string& name, const std::string& reason);

// The page's word for the same moment: it handed the copy to the browser to
// download under that name, and cannot know where the browser put it. Then
// the reminder, as after a save.
std::string handed_to_browser(const std::string& name);

// The copy could not be written; nothing was replaced.
std::string save_failed(const std::string& name, const std::string& reason);

// The end of every run, before the wait for a key.
std::string press_enter();

// A forecast run: the header, then a line for each creature on each day it
// matches, or the line that says none does within the days asked for.
std::string forecast_header(unsigned days);
std::string forecast_line(const forecast_day& day, const creature_place& place);
std::string forecast_no_match(unsigned days);
std::string forecast(const std::vector<forecast_day>& found, unsigned days);

// More days were asked for than the game's clock has left: the day of the
// save and the days the forecast ends after.
std::string forecast_limit(const forecast_span& span);

// The forecast of `span`: the limit line when it cut the days asked for, then
// the forecast of `found` over the days left, if any are.
std::string forecast(const std::vector<forecast_day>& found, const forecast_span& span);

// The days of --forecast=DAYS are not a number from 1 to 65535.
std::string bad_forecast_days();

// The page's complaint about its days field: not a whole number from 1 to
// 65535.
std::string page_bad_forecast_days();

// --help: every form of the command line and what each option does.
std::string help();

// --version: "quorvel" and the version of the build, the copyright and the license.
std::string version();

}  // namespace quorvel::words
