#pragma once

// A small writer of JSON texts, for the programs that read the tool's findings:
// the page's script and the scripts of --json. Each function gives one JSON
// value as text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::json {

inline const std::string null = "null";

// `text` as a JSON string, itself UTF-8 and Unicode throughout: well-formed
// UTF-8 passes as it is; quotes, backslashes and control characters are
// escaped; the three-byte form of a lone surrogate (from a Windows file name)
// and a byte that starts no well-formed sequence are written as U+FFFD.
std::string string(std::string_view text);

std::string number(std::uint64_t value);
std::string boolean(bool value);

// An array of JSON values given as texts, and of strings.
std::string array(const std::vector<std::string>& values);
std::string strings(const std::vector<std::string>& texts);

// An object, its members in the order added. Its keys are the tool's own
// names, plain ASCII (letters, digits and '_'), written as they are.
class object {
 public:
  void add(std::string_view key, std::string_view value);
  // Adds the file name `name` under `key`, as a string (U+FFFD where the
  // name is not Unicode text); for such a name, then also its exact bytes, in
  // lower-case hexadecimal, under `key` and "_bytes".
  void add_name(std::string_view key, std::string_view name);
  // The object's text; taken from a temporary or a moved object, without a copy.
  std::string text() const&;
  std::string text() &&;

 private:
  std::string text_;  // "{" and the members so far, or empty before the first
};

}  // namespace quorvel::json
