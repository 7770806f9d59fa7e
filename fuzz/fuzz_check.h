#pragma once

// What the fuzz targets share: a check that stops the run on a broken
// invariant, and a strict UTF-8 reader written apart from the decoder
// under test.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// Stops the run with the failed condition; libFuzzer and the replay driver
// then report the input that broke it.
#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

// The code points of `text` if it is well-formed UTF-8 (Unicode Standard,
// table 3-7: no overlong forms, surrogates or values above U+10FFFF), else
// nothing.
inline std::optional<std::u32string> strict_utf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned b = byte(i);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (b < 0x80) length = 1;
    else if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b == 0xED) length = 3, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else return std::nullopt;
    if (i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = byte(i + k);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

// The 29 characters trimmed from steps and folded answers.
inline bool is_blank(char32_t c) {
  constexpr char32_t blanks[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x1C,   0x1D,   0x1E,
                                 0x1F,   0x20,   0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002,
                                 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                                 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (const char32_t blank : blanks) {
    if (c == blank) return true;
  }
  return false;
}

// Whether `text` begins or ends with a well-formed blank character. Stray
// bytes are never blank.
inline bool has_blank_end(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const auto head = strict_utf8(text.substr(0, length));
    if (head && head->size() == 1 && is_blank(head->front())) return true;
    const auto tail = strict_utf8(text.substr(text.size() - length));
    if (tail && tail->size() == 1 && is_blank(tail->front())) return true;
  }
  return false;
}

}  // namespace fuzz
