// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// parse_item and build_pool on arbitrary text. Steps are never empty, hold
// no separator and no blank at either end, and survive being joined the
// built-in way and split again; a pool keeps the first occurrence of each
// text, in order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "word_pools.h"

namespace {

std::string joined(const std::vector<std::string>& steps) {
  std::string chain;
  for (const std::string& step : steps) chain += (chain.empty() ? "" : " -> ") + step;
  return chain;
}

void check_steps(std::string_view text) {
  const std::vector<std::string> steps = dilizi::parse_item(text);
  for (const std::string& step : steps) {
    FUZZ_CHECK(!step.empty());
    FUZZ_CHECK(step.find("->") == std::string::npos);
    FUZZ_CHECK(!fuzz::has_blank_end(step));
  }
  FUZZ_CHECK(dilizi::parse_item(joined(steps)) == steps);
}

// The input's lines as the literal table of a pool.
void check_pool(std::string_view text) {
  std::vector<std::string_view> literal;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    literal.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> first_occurrences;
  std::set<std::string_view> seen;
  for (const std::string_view line : literal) {
    if (seen.insert(line).second) first_occurrences.emplace_back(line);
  }
  FUZZ_CHECK(dilizi::build_pool(literal) == first_occurrences);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_steps(text);
  check_pool(text);
  return 0;
}
