// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word_pools.h"

#include <algorithm>

#include "word_pool_data.h"
#include "white_space.h"

namespace dilizi {

namespace {

constexpr std::string_view SEPARATOR = "->";

}  // namespace

// Keeps the first of any equal entries and the order of the literals; the comparison is byte for
// byte, before any trimming.
std::vector<std::string> build_pool(std::span<const std::string_view> literal) {
  std::vector<std::string> pool;
  pool.reserve(literal.size());
  for (std::string_view text : literal) {
    if (std::find(pool.begin(), pool.end(), text) == pool.end()) pool.emplace_back(text);
  }
  return pool;
}

// Built during static initialization, so static initializers in other source files must not rely
// on these lists.
const std::vector<std::string> EASY_LIST = build_pool(pool_data::EASY);
const std::vector<std::string> MEDIUM_LIST = build_pool(pool_data::MEDIUM);
const std::vector<std::string> HARD_LIST = build_pool(pool_data::HARD);

// Empty steps are dropped: "a -> -> b" splits into "a ", " " and " b", giving {"a", "b"}.
std::vector<std::string> parse_item(std::string_view item_str) {
  std::vector<std::string> steps;
  for (;;) {
    const std::size_t cut = item_str.find(SEPARATOR);
    const std::string_view step = trim_white_space(item_str.substr(0, cut));
    if (!step.empty()) steps.emplace_back(step);
    // Must come before the removal below, since npos + 2 would wrap to 1.
    if (cut == std::string_view::npos) break;
    item_str.remove_prefix(cut + SEPARATOR.size());
  }
  return steps;
}

}  // namespace dilizi
