// The interface the page's script calls, compiled to WebAssembly: the save's
// bytes, its name and the game choice in, the page's report and the corrected
// copy out. Texts go out as JSON, made here; each result stays valid until the
// next call of the same kind.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "web/page_report.h"

namespace {

using quorvel::web::chosen_file;

// `text` as a JSON string. The tool's texts are UTF-8 and pass as they are;
// quotes, backslashes and control characters are escaped.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[sizeof "\\u0000"];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string json_lines(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ",";
    out += json_string(lines[i]);
  }
  return out + "]";
}

chosen_file file_of(const char* name, const std::uint8_t* bytes, std::size_t length,
                    int readable) {
  return chosen_file{name, bytes, length, readable != 0};
}

std::string report_json;
std::string copy_json;
std::vector<std::uint8_t> copy_bytes;

}  // namespace

extern "C" {

// The most bytes the page may pass; a larger file is passed as unreadable.
EMSCRIPTEN_KEEPALIVE std::size_t quorvel_largest_save() { return quorvel::web::largest_save; }

// {"report": [lines], "change": "button label" or null, "forecast": [lines]}
// for the file read as `game` (0 detect, 1 Ruby/Sapphire, 2 Emerald), with
// the forecast of `days` days.
EMSCRIPTEN_KEEPALIVE const char* quorvel_report(const char* name, const std::uint8_t* bytes,
                                                std::size_t length, int readable, int game,
                                                long days) {
  const quorvel::web::save_report report = quorvel::web::report_save(
      file_of(name, bytes, length, readable), quorvel::web::game_choice_of(game), days);
  report_json = "{\"report\":" + json_lines(report.lines) + ",\"change\":" +
                (report.change_label ? json_string(*report.change_label) : "null") +
                ",\"forecast\":" + json_lines(report.forecast) + "}";
  return report_json.c_str();
}

// {"name": "NAME_XXXX.sav", "lines": [lines]} for the corrected copy, whose
// bytes quorvel_copy_bytes and quorvel_copy_length then give; null when the
// file's report offers no change.
EMSCRIPTEN_KEEPALIVE const char* quorvel_copy(const char* name, const std::uint8_t* bytes,
                                              std::size_t length, int readable, int game) {
  const auto copy = quorvel::web::correct_save(file_of(name, bytes, length, readable),
                                               quorvel::web::game_choice_of(game));
  copy_bytes.clear();
  if (!copy) {
    copy_json = "null";
    return copy_json.c_str();
  }
  copy_bytes = copy->bytes;
  copy_json =
      "{\"name\":" + json_string(copy->name) + ",\"lines\":" + json_lines(copy->lines) + "}";
  return copy_json.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* quorvel_copy_bytes() { return copy_bytes.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t quorvel_copy_length() { return copy_bytes.size(); }

}  // extern "C"
