// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tr_lower's five steps done with ICU: the yardstick of the folding
// benchmark and the oracle of the folding fuzz target. Never part of the
// game, which depends on nothing but the standard library.

#include <string>
#include <string_view>

namespace dilizi::icu {

// NFC, İ -> i and I -> ı, the root locale's full lower-case mapping and the
// trimming of white space, UTF-8 in and out; ill-formed input becomes
// U+FFFD as in tr_lower. Allocates only its result: the UTF-16 buffers
// between the steps are kept per thread.
std::string fold(std::string_view text);

// Whether ICU's character data (Unicode 15.0 in ICU 72) has every character
// of `text`: none is unassigned there, so both sides use the same data.
bool knows_every_character(std::string_view text);

}  // namespace dilizi::icu
