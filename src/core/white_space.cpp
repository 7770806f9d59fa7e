#include "white_space.h"

namespace dilizi {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Whether the character of `length` bytes at `pos` is white space. Every
// white-space character takes one to three bytes in UTF-8.
bool white_space_at(std::string_view text, std::size_t pos, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  char32_t c = 0;
  if (length == 1 && byte(0) < 0x80) {
    c = byte(0);
  } else if (length == 2 && (byte(0) & 0xE0) == 0xC0) {
    c = (char32_t{byte(0) & 0x1Fu} << 6) | (byte(1) & 0x3Fu);
  } else if (length == 3 && (byte(0) & 0xF0) == 0xE0) {
    c = (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) | (byte(2) & 0x3Fu);
  } else {
    return false;
  }
  const bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800);
  return !overlong && is_white_space(c);
}

// The bytes of a character that starts with `lead`; 1 for a byte that
// starts none.
std::size_t announced_length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The length of the character that starts at `pos`: as many bytes as its
// lead byte announces when they all follow, else 1, so that a stray or
// truncated byte stands alone and never joins the character before it.
std::size_t length_from(std::string_view text, std::size_t pos) {
  const std::size_t announced = announced_length(static_cast<unsigned char>(text[pos]));
  if (pos + announced > text.size()) return 1;
  for (std::size_t i = 1; i < announced; ++i) {
    if (!is_continuation(text[pos + i])) return 1;
  }
  return announced;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t length = length_from(text, begin);
    if (!white_space_at(text, begin, length)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && is_continuation(text[start])) --start;
    if (length_from(text, start) != end - start || !white_space_at(text, start, end - start)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace dilizi
