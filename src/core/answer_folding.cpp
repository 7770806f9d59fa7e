// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_folding.h"

#include <string>

#include "answer_folding_detail.h"
#include "one_pass_folding.h"
#include "unicode_text.h"
#include "white_space.h"

namespace dilizi {

namespace detail {

std::string tr_lower_by_definition(std::string_view text) {
  // Ill-formed bytes become U+FFFD first, so that every step works on
  // characters.
  std::u32string chars = unicode::decode_utf8(text);
  // 1. NFC, before anything else: I followed by a combining dot above
  //    becomes İ before step 2 sees it, and a decomposed ğ becomes the
  //    precomposed one.
  chars = unicode::to_nfc(chars);
  // 2 and 3. The Turkish capitals, before the default mapping, which would
  //    turn I into the dotted i and İ into i with a combining dot.
  for (char32_t& c : chars) c = turkish_capital_replaced(c);
  // 4. The default full lower-case mapping; Σ looks at its neighbours.
  chars = unicode::to_lower(chars);
  // 5. White space trimmed at both ends, and nowhere else.
  const std::string lower = unicode::encode_utf8(chars);
  return std::string(trim_white_space(lower));
}

char32_t turkish_capital_replaced(char32_t c) {
  if (c == U'\u0130') return U'i';
  if (c == U'I') return U'\u0131';
  return c;
}

}  // namespace detail

// Every guess is folded on Return, and a pasted page can be long, so the
// game uses the one-pass folding, which gives the same bytes.
std::string tr_lower(std::string_view text) { return detail::tr_lower_in_one_pass(text); }

}  // namespace dilizi
