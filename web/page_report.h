#pragma once

// What the page shows for a chosen save, in the tool's own words: the report
// the console prints (without its banner, question, prompts and final wait),
// the change it offers, the forecast, and on request the corrected copy.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game_day.h"
#include "calendar/calendar.h"
#include "save/byte_view.h"
#include "text/catalogue.h"

namespace quorvel::web {

// One request of the page: a chosen file and the choices made on the page.
struct page_request {
  std::size_t files = 1;           // the files chosen or dropped at once: only one is read
  std::string name;                // the file's name, without any folder
  std::optional<byte_span> bytes;  // none: the file could not be read, or was too large
  std::uint64_t size = 0;          // the file's size, read or not
  std::string game;                // the key of a game to read the save as; else detected
  std::string forecast_days;       // as typed
  // When the file was last modified, by this computer's clock in its local
  // time (the browser's lastModified less the time zone's offset then).
  std::optional<wall_time> modified;
  // The moment the file was taken, read once: Date.now(), and the same less
  // the time zone's offset then.
  clock_now now;
  unsigned play_in = 0;    // the copy for the game's day so many days after the day now; 0: it
  bool make_copy = false;  // change `bytes` into the corrected copy
};

// The later game days the page offers a copy for, at most.
inline constexpr unsigned page_play_days = 30;

struct page_copy {
  std::string name;                // as every browser saves it (download_name)
  std::vector<std::string> lines;  // what the console prints after a yes
  std::string day;                 // the step that says which game day the copy is for
  std::string done;                // what the button says once the copy is handed over
  std::string not_handed;          // what is said instead of `lines` if the browser refuses it
};

struct page_answer {
  std::vector<std::string> report;          // the console's report, one string per line
  std::optional<std::string> change_label;  // when the console would ask
  std::optional<std::string> no_change;     // what the console says instead of asking, if it does
  // With the change, the labels of the days to play on, by days from now:
  // this game day, then the later ones a copy can be made for.
  std::vector<std::string> play_days;
  std::vector<std::string> forecast;  // when there is a value to forecast
  bool days_refused = false;          // the forecast's days typed are no number it takes
  std::optional<page_copy> copy;      // when asked for and offered: `bytes` now hold it
};

// The report speaks `cat`'s language (English by default).
page_answer answer_page(const page_request& page, const catalogue& cat = english_catalogue());

// The answer as the page's script reads it:
// {"report": [lines], "change": label or null, "noChange": line or null,
//  "playDays": [labels, by days from now], "forecast": [lines],
//  "daysRefused": true or false, "copy": {"name": name, "lines": [lines],
//  "day": step, "done": label, "notHanded": line} or null}.
std::string answer_json(const page_answer& answer);

// What the page takes from the core before any file, written into the page
// when it is built (web/page_setup.cpp): the games it can read a save as, the
// forecast's days, the largest file and the characters of a name it escapes:
// {"games": [{"key": key, "name": name}], "days": {"least": n, "most": n,
//  "usual": n}, "largestSave": n, "escapedInNames": [[first, last], ...]},
// the last the code points a name shows as escapes, as the console does
// (escaped_in_names).
std::string setup_json();

// The page's markup for the games it can read a save as, written into it
// when it is built after its own first choice ("Detect from the save"): a
// choice for each, as <label class="choice"><input type="radio" name="game"
// value="KEY"> NAME</label>, one a line.
std::string game_choices_html();

// The attributes of the forecast's days field: the least, the most and the
// usual days, as min="N" max="N" value="N".
std::string days_field_attributes();

// All the page is given when it is built: {"setup": setup_json(), "sample":
// {"name": name, "size": n, "runs": [[offset, "hex"], ...]}}, where the sample
// save (the one the page warms up on) is all zeros but for its runs, each the
// lower-case hex of its bytes from offset. Zeros shorter than
// `zeros_within_a_run` inside a run stay in it: a new run would take more text.
constexpr std::size_t zeros_within_a_run = 8;
std::string built_json(byte_view sample, std::string_view name);

}  // namespace quorvel::web
