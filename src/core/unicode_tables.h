// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Character data behind unicode_text.cpp, implemented by the generated
// unicode_tables.cpp (tools/unicode/generate_tables.py). Internal to the core
// library.

#include <cstddef>
#include <cstdint>

namespace dilizi::unicode::tables {

// flags: the low two bits are the NFC quick-check value.
inline constexpr std::uint8_t qc_mask = 3;
inline constexpr std::uint8_t qc_yes = 0;
inline constexpr std::uint8_t qc_no = 1;
inline constexpr std::uint8_t qc_maybe = 2;
inline constexpr std::uint8_t flag_cased = 4;
inline constexpr std::uint8_t flag_case_ignorable = 8;
// `lower` is a sequence_pool offset rather than a delta.
inline constexpr std::uint8_t flag_lower_sequence = 16;

struct CharRecord {
  // Lower-case mapping: added to the code point (so that runs of letters
  // share a record), or a pool offset under flag_lower_sequence.
  std::int32_t lower;
  // sequence_pool offset of the full canonical decomposition; 0 for none.
  std::uint16_t decomposition;
  std::uint8_t ccc;
  std::uint8_t flags;
};

struct CompositionPair {
  char32_t first;
  char32_t second;
  char32_t composite;
};

// Every code point below this is a starter with NFC_QC=Yes.
extern const char32_t nfc_trivial_below;

extern const unsigned block_shift;
extern const CharRecord records[];
extern const std::uint8_t block_index[];
extern const std::uint16_t blocks[];
// Sequences of UTF-16 code units, each preceded by its length in units.
extern const char16_t sequence_pool[];
// Primary composites, sorted by (first, second).
extern const CompositionPair compositions[];
extern const std::size_t composition_count;

// The characters of Extended_Pictographic, as sorted spans that neither
// touch nor overlap.
struct CodePointSpan {
  char32_t first;
  char32_t last;
};
extern const CodePointSpan extended_pictographic[];
extern const std::size_t extended_pictographic_count;

inline const CharRecord& record(char32_t c) {
  // Code points beyond Unicode (only reachable from a u32string built by
  // hand) get the record of U+0000: no mapping, no decomposition.
  if (c > 0x10FFFF) c = 0;
  const std::uint32_t block = block_index[c >> block_shift];
  const std::uint32_t low = c & ((1u << block_shift) - 1);
  return records[blocks[(block << block_shift) + low]];
}

}  // namespace dilizi::unicode::tables
