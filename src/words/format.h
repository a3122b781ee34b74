#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// printf-style formatting into a string of any length, of the conversions
// the tool's words use: %s, %c, %u, %lu, %llu and %%. Any other conversion is
// left in the text as written, with the rest of the pattern.
std::string format(const char* pattern, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// `value` as four upper-case hexadecimal digits, as the tool shows values,
// PIDs and checksums.
std::string hex4(std::uint16_t value);

}  // namespace quorvel
