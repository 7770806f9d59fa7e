// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "emoji.h"

#include "unicode_text.h"

namespace dilizi {

// Symbols that the text font would draw as small monochrome glyphs, or not
// at all: the pictographs beyond the Basic Multilingual Plane, which no
// text font has; the question and exclamation marks that are emoji by
// default; and any older symbol followed by the emoji variation selector
// U+FE0F. Other characters up there, such as the CJK ideographs from
// U+20000 on, stay with the text font.
bool starts_emoji(char32_t c, char32_t next) {
  if (next == 0xFE0F) return true;
  if (c == 0x2753 || c == 0x2754 || c == 0x2755 || c == 0x2757) return true;
  return c >= 0x1F000 && unicode::is_extended_pictographic(c);
}

bool continues_emoji(char32_t c) { return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF); }

}  // namespace dilizi
