// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shows a string of code points as "<0049 0307>", so that a failed
// comparison of normalised or lower-cased text can be read.

#include <cstdio>
#include <string>
#include <string_view>

inline std::string hex(std::u32string_view s) {
  std::string out;
  char buffer[16];
  for (const char32_t c : s) {
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return "<" + out + ">";
}
