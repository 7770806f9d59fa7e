// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tr_lower on arbitrary bytes: the result is well-formed UTF-8 without
// blanks at either end, the one-pass folding agrees with the definition,
// and both agree with ICU wherever ICU knows every character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "answer_folding.h"
#include "answer_folding_detail.h"
#include "fuzz_check.h"
#include "icu_fold.h"

namespace {

// AHOM CONSONANT SIGN MEDIAL RA stopped being case-ignorable in Unicode
// 16.0, after ICU's data, so a sigma next to it may legitimately differ.
constexpr std::string_view changed_since_icu = "\U0001171E";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string folded = dilizi::tr_lower(input);

  const auto code_points = check::strict_utf8(folded);
  FUZZ_CHECK(code_points.has_value());
  FUZZ_CHECK(code_points->empty() || !fuzz::is_blank(code_points->front()));
  FUZZ_CHECK(code_points->empty() || !fuzz::is_blank(code_points->back()));

  FUZZ_CHECK(folded == dilizi::detail::tr_lower_by_definition(input));

  if (input.find(changed_since_icu) == std::string_view::npos && dilizi::icu::knows_every_character(input)) {
    FUZZ_CHECK(folded == dilizi::icu::fold(input));
  }
  return 0;
}
