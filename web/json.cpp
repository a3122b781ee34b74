/*
 * Builds JSON by joining text: string() and number() make single values, which array() and
 * object::add() insert unescaped, so their callers must pass finished JSON.
 */
#include "web/json.h"

#include <cstdio>

namespace quorvel::web::json {

std::string string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly count as below
    // 0x20.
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

std::string number(std::uint64_t value) { return std::to_string(value); }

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
  // text_ starts as the lone brace, so a length above 1 means a member is already there.
  if (text_.size() > 1) text_ += ",";
  text_ += string(key) + ":" + value;
}

}  // namespace quorvel::web::json
