// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The little Unicode the game needs to compare answers, on the program's own
// character data (generated into unicode_tables.cpp): UTF-8 conversion, NFC
// and the default full lower-case mapping.

#include <cstddef>
#include <string>
#include <string_view>

namespace dilizi::unicode {

// Version of the Unicode Character Database the tables were generated from.
extern const std::string_view unicode_version;

// Never fails: each maximal subpart of an ill-formed sequence (overlong
// forms, encoded surrogates, values above U+10FFFF, truncated or stray
// bytes) becomes one U+FFFD, as in ICU and the WHATWG decoder.
std::u32string decode_utf8(std::string_view text);

// One character read from UTF-8 and the number of bytes it took.
struct Utf8Char {
  char32_t code_point;
  std::size_t length;
};

// The character that starts at byte `at` (< text.size()) of `text`, decoded
// as decode_utf8 does: a maximal subpart of an ill-formed sequence is one
// U+FFFD. The core's one UTF-8 decoder; inline, since every loop that reads
// UTF-8 calls it once per character.
[[gnu::always_inline]] inline Utf8Char decode_next(std::string_view text, std::size_t at) {
  constexpr char32_t replacement = 0xFFFD;
  const std::size_t left = text.size() - at;
  const auto byte = [&](std::size_t k) -> unsigned { return static_cast<unsigned char>(text[at + k]); };
  // Whether byte k is there and lies in [low, high].
  const auto fits = [&](std::size_t k, unsigned low, unsigned high) {
    return k < left && byte(k) >= low && byte(k) <= high;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  // Well-formed sequences (Unicode Standard, table 3-7): the second byte's
  // range depends on the lead byte, which excludes overlong forms,
  // surrogates and values above U+10FFFF. On the first byte that does not
  // fit, the bytes before it (the maximal subpart) become one U+FFFD and
  // decoding resumes at the offending byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    if (!fits(1, 0x80, 0xBF)) return {replacement, 1};
    return {((lead & 0x1Fu) << 6) | (byte(1) & 0x3Fu), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!fits(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF)) return {replacement, 1};
    if (!fits(2, 0x80, 0xBF)) return {replacement, 2};
    return {((lead & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu), 3};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!fits(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF)) return {replacement, 1};
    if (!fits(2, 0x80, 0xBF)) return {replacement, 2};
    if (!fits(3, 0x80, 0xBF)) return {replacement, 3};
    return {((lead & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu), 4};
  }
  return {replacement, 1};
}

// Writes `c` in UTF-8 to `out`, which has room for four bytes, and returns
// the number of bytes written. Surrogates and values above U+10FFFF are
// written as U+FFFD, so the result is always well-formed. The core's one
// UTF-8 encoder; inline for the same reason as decode_next.
inline std::size_t write_utf8(char32_t c, char* out) {
  const auto put = [&](std::size_t k, char32_t bits) { out[k] = static_cast<char>(bits); };
  if (c < 0x80) {
    put(0, c);
    return 1;
  }
  if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
  if (c < 0x800) {
    put(0, 0xC0 | (c >> 6));
    put(1, 0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    put(0, 0xE0 | (c >> 12));
    put(1, 0x80 | ((c >> 6) & 0x3F));
    put(2, 0x80 | (c & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (c >> 18));
  put(1, 0x80 | ((c >> 12) & 0x3F));
  put(2, 0x80 | ((c >> 6) & 0x3F));
  put(3, 0x80 | (c & 0x3F));
  return 4;
}

// Appends one character as write_utf8 writes it.
void append_utf8(std::string& out, char32_t c);

std::string encode_utf8(std::u32string_view text);

// The primary composite of a starter and the character that follows it, or
// 0 when they do not compose.
char32_t primary_composite(char32_t first, char32_t second);

// Normalization Form C (UAX #15), by its definition: the full canonical
// decomposition, the canonical ordering, then the canonical composition.
std::u32string to_nfc(std::u32string_view text);

// Appends the NFC of `text` to `out`.
void append_nfc(std::u32string_view text, std::u32string& out);

// The default full lower-case mapping, without language tailoring: simple
// mappings, the unconditional multi-character ones (U+0130 -> i U+0307) and
// the Final_Sigma context for U+03A3.
std::u32string to_lower(std::u32string_view text);

// Whether the sigma at byte `at` of the well-formed UTF-8 `text` stands in
// the Final_Sigma context. The lower-case mapping keeps every character
// cased or case-ignorable as it was, so the context may be judged on text
// that is already lower-cased. For the one-pass folding, which judges Σ on
// its UTF-8 output; it is here to share the context rule with to_lower.
bool is_final_sigma(std::string_view text, std::size_t at);

// Whether `c` has the Unicode property Extended_Pictographic: the pictographs
// that emoji are made of, whether or not they are drawn as emoji by default.
bool is_extended_pictographic(char32_t c);

}  // namespace dilizi::unicode
