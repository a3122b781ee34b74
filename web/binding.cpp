// The interface the page's script calls, compiled to WebAssembly. Each call
// returns a JSON text in memory of its own, which the caller frees.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/built_in_catalogues.h"
#include "text/language.h"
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

}  // namespace

extern "C" {

// The page's answer for the file `name` of `size` bytes (its `length` bytes
// at `bytes`, or not read), one of `files` given at once, read as the game
// `game` with the forecast of `days` as typed (see answer_json), last
// modified at `modified` (seconds since 1970 by the local clock; not a
// finite number when not known), taken at `now` (seconds since 1970, UTC:
// Date.now()) when this computer's local clock read `now_local`. With
// `make_copy`, the bytes become the corrected copy for the game's day
// `play_in` days after the game's day now (0: the day now) when the answer
// names one. The report speaks `language`, the language code the page chose
// (see page_language): English when the tool holds no catalogue of it.
EMSCRIPTEN_KEEPALIVE char* quorvel_answer(int files, const char* name, double size,
                                          std::uint8_t* bytes, std::size_t length, int readable,
                                          const char* game, const char* days, double modified,
                                          double now, double now_local, int play_in, int make_copy,
                                          const char* language) {
  const quorvel::catalogue words = quorvel::catalogue_for(language, quorvel::built_in_catalogues());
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
