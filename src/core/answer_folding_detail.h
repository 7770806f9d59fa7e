// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folding by its definition, step by step. The one-pass folding that
// tr_lower uses shares its Turkish replacement; the tests and fuzz targets
// hold the one-pass result to the definition's.

#include <string>
#include <string_view>

namespace dilizi::detail {

// tr_lower by its definition: NFC, the Turkish capitals, the default
// lower-case mapping, trimming, each over the whole text.
std::string tr_lower_by_definition(std::string_view text);

// Steps 2 and 3: İ becomes i and I becomes ı; every other character stays.
char32_t turkish_capital_replaced(char32_t c);

}  // namespace dilizi::detail
