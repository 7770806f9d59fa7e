#pragma once

// The little Unicode the game needs to compare answers, on the program's own
// character data (generated into unicode_tables.cpp): UTF-8 conversion, NFC
// and the default full lower-case mapping.

#include <string>
#include <string_view>

namespace dilizi::unicode {

// Version of the Unicode Character Database the tables were generated from.
extern const std::string_view unicode_version;

// Never fails: each maximal subpart of an ill-formed sequence (overlong
// forms, encoded surrogates, values above U+10FFFF, truncated or stray
// bytes) becomes one U+FFFD, as in ICU and the WHATWG decoder.
std::u32string decode_utf8(std::string_view text);

// Surrogates and values above U+10FFFF are written as U+FFFD, so the result
// is always well-formed.
std::string encode_utf8(std::u32string_view text);

// Normalization Form C (UAX #15).
std::u32string to_nfc(std::u32string_view text);

// Same, in place; leaves the string untouched when it is already NFC.
void nfc_in_place(std::u32string& text);

// The default full lower-case mapping, without language tailoring: simple
// mappings, the unconditional multi-character ones (U+0130 -> i U+0307) and
// the Final_Sigma context for U+03A3.
std::u32string to_lower(std::u32string_view text);

}  // namespace dilizi::unicode
