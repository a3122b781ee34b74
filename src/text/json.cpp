#include "text/json.h"

#include <array>
#include <utility>

#include "text/hex.h"
#include "text/names.h"
#include "text/utf16.h"

namespace quorvel::json {

namespace {

constexpr char32_t first_printable = 0x20;
constexpr char32_t first_non_ascii = 0x80;
constexpr char replacement_utf8[] = "\xEF\xBF\xBD";
// What follows a name's key in the key of its bytes.
constexpr std::string_view name_bytes_suffix = "_bytes";
// Room for an object's members: the whole document of a run on a save of
// the usual kind (about 400 bytes) without growing it.
constexpr std::size_t object_room = 512;

// The bytes that stand for themselves in a JSON string: printable ASCII but
// the quote and the backslash.
constexpr std::array<bool, 256> plain_bytes = [] {
  std::array<bool, 256> plain{};
  for (char32_t byte = first_printable; byte < first_non_ascii; ++byte) {
    plain[byte] = byte != '"' && byte != '\\';
  }
  return plain;
}();

bool passes_as_it_is(char c) { return plain_bytes[static_cast<unsigned char>(c)]; }

// The \u escape of a code point of the Basic Multilingual Plane.
void append_escaped(std::string& out, char32_t code_point) {
  constexpr unsigned escape_digits = 4;
  out += "\\u";
  append_hex(out, static_cast<std::uint32_t>(code_point), escape_digits, hex_letters::lower);
}

// Appends `text` as a JSON string; runs of plain ASCII go in whole.
void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain_end = at;
    while (plain_end < text.size() && passes_as_it_is(text[plain_end])) ++plain_end;
    out.append(text.data() + at, plain_end - at);
    if (plain_end == text.size()) break;
    at = plain_end;
    const utf8_code_point one = utf8_code_point_at(text, at);
    if (one.value == '"' || one.value == '\\') {
      out += '\\';
      out += text[at];
    } else if (one.value < first_printable) {
      append_escaped(out, one.value);
    } else if ((one.value == replacement_character && one.length == 1) || is_surrogate(one.value)) {
      // A byte that starts no well-formed sequence, or a lone surrogate,
      // which strict readers of JSON refuse even as an escape.
      out += replacement_utf8;
    } else {
      out.append(text.data() + at, one.length);
    }
    at += one.length;
  }
  out += '"';
}

}  // namespace

std::string string(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  append_string(out, text);
  return out;
}

std::string number(std::uint64_t value) { return std::to_string(value); }

std::string boolean(bool value) { return value ? "true" : "false"; }

std::string array(const std::vector<std::string>& values) {
  std::size_t length = 2 + values.size();
  for (const std::string& value : values) length += value.size();
  std::string out;
  out.reserve(length);
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += values[i];
  }
  out += ']';
  return out;
}

std::string strings(const std::vector<std::string>& texts) {
  std::vector<std::string> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) values.push_back(string(text));
  return array(values);
}

void object::add(std::string_view key, std::string_view value) {
  if (text_.empty()) {
    text_.reserve(object_room);
    text_ += '{';
  } else {
    text_ += ',';
  }
  // A key is one of the tool's own names, plain ASCII with nothing to
  // escape: it goes in whole, without the scan a string takes.
  text_ += '"';
  text_ += key;
  text_ += "\":";
  text_ += value;
}

void object::add_name(std::string_view key, std::string_view name) {
  add(key, string(name));
  if (!is_unicode_text(name))
    add(std::string(key) + std::string(name_bytes_suffix), string(hex_bytes(name)));
}

std::string object::text() const& { return text_.empty() ? "{}" : text_ + "}"; }

std::string object::text() && {
  if (text_.empty()) return "{}";
  text_ += '}';
  return std::move(text_);
}

}  // namespace quorvel::json
