#pragma once

#include <string>

namespace quorvel {

// printf-style formatting into a string of any length.
std::string format(const char* pattern, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace quorvel
