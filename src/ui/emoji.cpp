#include "emoji.h"

namespace dilizi {

// Symbols that the text font would draw as small monochrome glyphs, or not
// at all: pictographs, and the older symbols followed by the emoji
// variation selector U+FE0F.
bool starts_emoji(char32_t c, char32_t next) {
  return c >= 0x1F000 || next == 0xFE0F || c == 0x2753 || c == 0x2754 || c == 0x2755 || c == 0x2757;
}

bool continues_emoji(char32_t c) { return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF); }

}  // namespace dilizi
