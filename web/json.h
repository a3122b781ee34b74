#pragma once

// A small writer of JSON texts, for what the page's script reads. Each
// function gives one JSON value as text.

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::web::json {

inline const std::string null = "null";

// `text` as a JSON string. UTF-8 passes as it is; quotes, backslashes and
// control characters are escaped.
std::string string(const std::string& text);

std::string number(std::uint64_t value);

// An array of JSON values given as texts, and of strings.
std::string array(const std::vector<std::string>& values);
std::string strings(const std::vector<std::string>& texts);

// An object, its members in the order added.
class object {
 public:
  void add(const std::string& key, const std::string& value);
  std::string text() const { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

}  // namespace quorvel::web::json
