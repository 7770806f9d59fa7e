// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "white_space.h"

#include "unicode_text.h"

namespace dilizi {

namespace {

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  // An ill-formed stretch decodes as U+FFFD, which is no white space, so
  // trimming stops at it.
  std::size_t begin = 0;
  while (begin < text.size()) {
    const unicode::Utf8Char c = unicode::decode_next(text, begin);
    if (!is_white_space(c.code_point)) break;
    begin += c.length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // The last character starts at most three continuation bytes back; bytes
    // that do not decode as one whole character up to `end` are kept.
    std::size_t start = end - 1;
    while (start > begin && end - start < 4 && is_continuation(text[start])) --start;
    const unicode::Utf8Char c = unicode::decode_next(text, start);
    if (start + c.length != end || !is_white_space(c.code_point)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace dilizi
