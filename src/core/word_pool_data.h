// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

// The literal chain tables, exactly as written; word_pools.cpp builds the
// pools from them.
namespace dilizi::pool_data {

extern const std::array<std::string_view, 99> EASY;
extern const std::array<std::string_view, 107> MEDIUM;
extern const std::array<std::string_view, 51> HARD;

}  // namespace dilizi::pool_data
