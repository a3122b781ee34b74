#pragma once

// The name the page downloads the copy under: one that every browser saves as
// it is, so that the name the page shows is the name of the file saved.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::web {

// The longest download name, in bytes of UTF-8: browsers save no file whose
// name is longer than the file system takes (255 bytes), less the room some
// take for a number of their own (" (1)") or a mark of a download in progress.
inline constexpr std::size_t longest_download_name = 240;

// True for a code point that some browser would change in a download's name
// or that shows nothing: the C0 and C1 controls, DEL, the characters
// : * ? " < > \ | and /, the default-ignorable code points (the invisible
// ones, the direction marks and controls among them) and the other format
// characters, the noncharacters, and a lone surrogate.
bool changed_in_downloads(char32_t c);

// `copy_name` (the copy's name, the tool's "_XXXX" and its extension at the
// end) as a name every browser keeps: each code point that
// changed_in_downloads and each space or dot that begins or ends the name
// becomes '_', and the part before "_XXXX" loses whole characters from its
// end until the name has no more than longest_download_name bytes.
std::string download_name(std::string_view copy_name);

}  // namespace quorvel::web
