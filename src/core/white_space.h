// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace dilizi {

// True for the characters trimmed from chain steps and folded answers: the
// Unicode White_Space characters plus the information separators U+001C to
// U+001F, which Python-style trimming has always treated as blanks too.
constexpr bool is_white_space(char32_t c) {
  if (c <= 0x20) return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// `text` (UTF-8) without the white space at both ends. Bytes that do not
// form a well-formed character are never white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace dilizi
