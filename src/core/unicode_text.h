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
// U+FFFD. Inline because the folding loops call it for every character.
inline Utf8Char decode_next(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  // Well-formed sequences (Unicode Standard, table 3-7): the second byte's
  // range depends on the lead byte, which excludes overlong forms,
  // surrogates and values above U+10FFFF.
  std::size_t trail;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  char32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0xFFFD, 1};
  }
  // k counts the bytes that still form a valid prefix; on the first byte
  // that does not fit, that prefix (the maximal subpart) becomes one U+FFFD
  // and decoding resumes at the offending byte.
  std::size_t k = 1;
  for (; k <= trail && at + k < text.size(); ++k) {
    const unsigned next = byte(at + k);
    if (next < low || next > high) break;
    c = (c << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {k > trail ? c : char32_t{0xFFFD}, k};
}

// Surrogates and values above U+10FFFF are written as U+FFFD, so the result
// is always well-formed.
std::string encode_utf8(std::u32string_view text);

// Appends one character as encode_utf8 writes it.
void append_utf8(std::string& out, char32_t c);

// Whether normalisation can start and stop right before `c`: a starter that
// is NFC_QC=Yes neither combines with what precedes it nor lets a combining
// mark be reordered across it.
bool is_nfc_boundary(char32_t c);

// The primary composite of a starter and the character that follows it, or
// 0 when they do not compose.
char32_t primary_composite(char32_t first, char32_t second);

// Appends the NFC of `segment`, which starts at an NFC boundary and ends
// right before one (or at the end of the text). `scratch` is working space
// that the caller may keep between calls to spare allocations.
void append_nfc_segment(std::u32string_view segment, std::u32string& out, std::u32string& scratch);

// Normalization Form C (UAX #15).
std::u32string to_nfc(std::u32string_view text);

// Same, in place; leaves the string untouched when it is already NFC.
void nfc_in_place(std::u32string& text);

// The default full lower-case mapping, without language tailoring: simple
// mappings, the unconditional multi-character ones (U+0130 -> i U+0307) and
// the Final_Sigma context for U+03A3.
std::u32string to_lower(std::u32string_view text);

// Whether the sigma at byte `at` of the well-formed UTF-8 `text` stands in
// the Final_Sigma context. The lower-case mapping keeps every character
// cased or case-ignorable as it was, so the context may be judged on text
// that is already lower-cased.
bool is_final_sigma(std::string_view text, std::size_t at);

// Whether `c` has the Unicode property Extended_Pictographic: the pictographs
// that emoji are made of, whether or not they are drawn as emoji by default.
bool is_extended_pictographic(char32_t c);

}  // namespace dilizi::unicode
