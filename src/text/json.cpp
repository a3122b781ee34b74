#include "text/json.h"

#include <cstdio>

#include "text/utf16.h"

namespace quorvel::json {

namespace {

constexpr char32_t first_printable = 0x20;

// The \u escape of a code point of the Basic Multilingual Plane.
void append_escaped(std::string& out, char32_t code_point) {
  char escaped[sizeof "\\u0000"];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code_point));
  out += escaped;
}

}  // namespace

std::string string(const std::string& text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const utf8_code_point one = utf8_code_point_at(text, at);
    at += one.length;
    if (one.value == '"' || one.value == '\\') {
      out += '\\';
      out += static_cast<char>(one.value);
    } else if (one.value < first_printable || is_surrogate(one.value)) {
      append_escaped(out, one.value);
    } else {
      append_utf8(out, one.value);
    }
  }
  return out + "\"";
}

std::string number(std::uint64_t value) { return std::to_string(value); }

std::string boolean(bool value) { return value ? "true" : "false"; }

std::string array(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ",";
    out += values[i];
  }
  return out + "]";
}

std::string strings(const std::vector<std::string>& texts) {
  std::vector<std::string> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) values.push_back(string(text));
  return array(values);
}

void object::add(const std::string& key, const std::string& value) {
  if (text_.size() > 1) text_ += ",";
  text_ += string(key) + ":" + value;
}

}  // namespace quorvel::json
