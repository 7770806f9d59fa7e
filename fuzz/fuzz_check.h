// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share: a check that stops the run on a broken
// invariant, and the blanks that steps and folded answers never begin or
// end with.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "strict_utf8.h"

// Stops the run with the failed condition; libFuzzer and the replay driver
// then report the input that broke it.
#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::fuzz::fail(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

// The 29 characters trimmed from steps and folded answers.
inline bool is_blank(char32_t c) {
  constexpr char32_t blanks[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x1C,   0x1D,   0x1E,
                                 0x1F,   0x20,   0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002,
                                 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                                 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (const char32_t blank : blanks) {
    if (c == blank) return true;
  }
  return false;
}

// Whether `text` begins or ends with a well-formed blank character. Stray
// bytes are never blank.
inline bool has_blank_end(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const auto head = check::strict_utf8(text.substr(0, length));
    if (head && head->size() == 1 && is_blank(head->front())) return true;
    const auto tail = check::strict_utf8(text.substr(text.size() - length));
    if (tail && tail->size() == 1 && is_blank(tail->front())) return true;
  }
  return false;
}

}  // namespace fuzz
