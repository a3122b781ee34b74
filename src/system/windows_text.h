#pragma once

// The tool's UTF-8 strings as the wide (UTF-16) strings of the Windows API.

#include <cwchar>
#include <string>
#include <string_view>

#include "text/utf16.h"

namespace quorvel {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows keeps UTF-16 in wchar_t");

inline std::string utf8_from_wide(std::wstring_view wide) {
  return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}

inline std::wstring wide_from_utf8(std::string_view text) {
  const std::u16string units = utf16_from_utf8(text);
  return std::wstring(units.begin(), units.end());
}

}  // namespace quorvel
