// The interface the page's script calls, compiled to WebAssembly. Each call
// returns a JSON text in memory of its own, which the caller frees.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/catalogue.h"
#include "web/page_report.h"

// The local zone's offset from UTC, in seconds, at `instant` (seconds since
// 1970, UTC), as the browser's Date tells it.
EM_JS(double, local_utc_offset_at, (double instant),
      { return -new Date(instant * 1000).getTimezoneOffset() * 60; });

namespace {

// `text` in a buffer of its own, ended by NUL; null when there is no memory.
char* handed_over(const std::string& text) {
  auto* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// The catalogue the page handed over (its bytes, which it refers to, held
// with it) and the language it is of: the page's words in that language. The
// module holds no catalogue of its own: the page keeps each one compressed.
struct held_catalogue {
  std::string language;
  std::unique_ptr<std::uint8_t, decltype(&std::free)> mo{nullptr, &std::free};
  quorvel::catalogue words;
};

held_catalogue& held() {
  static held_catalogue catalogue;
  return catalogue;
}

// The words of a report in `language`: the catalogue held when it is of that
// language, else English.
const quorvel::catalogue& words_in(std::string_view language) {
  const held_catalogue& catalogue = held();
  return catalogue.mo && catalogue.language == language ? catalogue.words
                                                        : quorvel::english_catalogue();
}

}  // namespace

extern "C" {

// Takes the catalogue (the bytes of a .mo file, `length` of them at `mo`, in
// memory from malloc, which the module frees) of `language`, in place of the
// one held before; 1 when taken, 0 when it is no catalogue (its reports then
// stay English).
EMSCRIPTEN_KEEPALIVE int quorvel_take_catalogue(const char* language, std::uint8_t* mo,
                                                std::size_t length) {
  std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(mo, &std::free);
  const std::optional<quorvel::catalogue> taken =
      quorvel::catalogue::take(std::string_view(reinterpret_cast<const char*>(mo), length));
  if (!taken) return 0;
  held_catalogue& catalogue = held();
  catalogue.words = *taken;
  catalogue.mo = std::move(bytes);
  catalogue.language = language;
  return 1;
}

// The page's answer for the file `name` of `size` bytes (its `length` bytes
// at `bytes`, or not read), one of `files` given at once, read as the game
// `game` with the forecast of `days` as typed (see answer_json), last
// modified at `modified` (seconds since 1970 by the local clock; not a
// finite number when not known), taken at `now` (seconds since 1970, UTC:
// Date.now()) when this computer's local clock read `now_local`. With
// `make_copy`, the bytes become the corrected copy for the game's day
// `play_in` days after the game's day now (0: the day now) when the answer
// names one. The report speaks `language`, the language code the page chose
// (see page_language), when the page has handed its catalogue over
// (quorvel_take_catalogue); English otherwise.
EMSCRIPTEN_KEEPALIVE char* quorvel_answer(int files, const char* name, double size,
                                          std::uint8_t* bytes, std::size_t length, int readable,
                                          const char* game, const char* days, double modified,
                                          double now, double now_local, int play_in, int make_copy,
                                          const char* language) {
  const quorvel::catalogue& words = words_in(language);
  quorvel::web::page_request request;
  request.files = files > 0 ? static_cast<std::size_t>(files) : 0;
  request.name = name;
  // A browser tells a file's size as a number of at most 2^53.
  constexpr double most_bytes = 9007199254740992.0;
  request.size = size > 0 ? static_cast<std::uint64_t>(size < most_bytes ? size : most_bytes) : 0;
  if (readable) request.bytes = quorvel::byte_span(bytes, length);
  request.game = game;
  request.forecast_days = days;
  // Far past any file's time, either way, yet whole seconds that fit.
  constexpr double farthest_time = 1e15;
  if (std::isfinite(modified) && modified > -farthest_time && modified < farthest_time) {
    request.modified = static_cast<quorvel::wall_time>(std::floor(modified));
  }
  if (std::isfinite(now) && std::isfinite(now_local) && std::fabs(now) < farthest_time &&
      std::fabs(now_local) < farthest_time) {
    request.now = {static_cast<std::int64_t>(std::floor(now)),
                   static_cast<quorvel::wall_time>(std::floor(now_local)), [](std::int64_t at) {
                     return static_cast<std::int64_t>(local_utc_offset_at(static_cast<double>(at)));
                   }};
  }
  request.play_in = play_in > 0 ? static_cast<unsigned>(play_in) : 0;
  request.make_copy = make_copy != 0;
  return handed_over(quorvel::web::answer_json(quorvel::web::answer_page(request, words)));
}

}  // extern "C"
