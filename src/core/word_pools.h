// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dilizi {

// Builds a pool from its literal table: an exact repeat of an earlier text is
// dropped, so every later chain moves up one card number.
std::vector<std::string> build_pool(std::span<const std::string_view> literal);

// The three pools of chains, for the levels "kolay", "orta" and "zor".
extern const std::vector<std::string> EASY_LIST, MEDIUM_LIST, HARD_LIST;

// Splits a chain such as "alma -> almıla -> elma" into its forms, oldest
// first; pieces are trimmed of white space and empty ones are dropped.
std::vector<std::string> parse_item(std::string_view item_str);

}  // namespace dilizi
