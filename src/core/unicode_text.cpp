// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unicode_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "unicode_tables.h"

namespace dilizi::unicode {

namespace {

// Hangul syllables are composed and decomposed arithmetically (Unicode
// Standard, section 3.12) instead of filling the tables with 11172 entries.
constexpr char32_t hangul_s_base = 0xAC00;
constexpr char32_t hangul_l_base = 0x1100;
constexpr char32_t hangul_v_base = 0x1161;
constexpr char32_t hangul_t_base = 0x11A7;
constexpr char32_t hangul_l_count = 19;
constexpr char32_t hangul_v_count = 21;
constexpr char32_t hangul_t_count = 28;
constexpr char32_t hangul_n_count = hangul_v_count * hangul_t_count;
constexpr char32_t hangul_s_count = hangul_l_count * hangul_n_count;

std::uint8_t ccc_of(char32_t c) { return c < tables::nfc_trivial_below ? 0 : tables::record(c).ccc; }

std::uint8_t qc_of(const tables::CharRecord& r) { return r.flags & tables::qc_mask; }

void append_sequence(std::u32string& out, std::uint32_t offset) {
  const char16_t* p = tables::sequence_pool + offset;
  const char16_t* const end = p + 1 + *p;
  for (++p; p < end; ++p) {
    char32_t u = *p;
    if (u >= 0xD800 && u < 0xDC00) {
      ++p;
      u = 0x10000 + ((u - 0xD800) << 10) + (*p - 0xDC00);
    }
    out.push_back(u);
  }
}

void append_decomposition(std::u32string& out, char32_t c) {
  if (c >= hangul_s_base && c < hangul_s_base + hangul_s_count) {
    const char32_t s = c - hangul_s_base;
    out.push_back(hangul_l_base + s / hangul_n_count);
    out.push_back(hangul_v_base + (s % hangul_n_count) / hangul_t_count);
    if (s % hangul_t_count != 0) out.push_back(hangul_t_base + s % hangul_t_count);
    return;
  }
  const auto& r = tables::record(c);
  if (r.decomposition != 0) {
    append_sequence(out, r.decomposition);
  } else {
    out.push_back(c);
  }
}

// Stable sort of every run of non-starters in s[from, end) by combining
// class.
void canonical_order(std::u32string& s, std::size_t from) {
  const auto by_class = [](char32_t a, char32_t b) { return ccc_of(a) < ccc_of(b); };
  std::size_t i = from;
  while (i < s.size()) {
    if (ccc_of(s[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < s.size() && ccc_of(s[j]) != 0) ++j;
    // Runs are nearly always a mark or two; insertion sort then avoids the
    // temporary buffer std::stable_sort would allocate.
    if (j - i <= 16) {
      for (std::size_t k = i + 1; k < j; ++k) {
        const char32_t c = s[k];
        std::size_t m = k;
        for (; m > i && by_class(c, s[m - 1]); --m) s[m] = s[m - 1];
        s[m] = c;
      }
    } else {
      std::stable_sort(s.begin() + static_cast<std::ptrdiff_t>(i),
                       s.begin() + static_cast<std::ptrdiff_t>(j), by_class);
    }
    i = j;
  }
}

}  // namespace

char32_t primary_composite(char32_t first, char32_t second) {
  if (first >= hangul_l_base && first < hangul_l_base + hangul_l_count && second >= hangul_v_base &&
      second < hangul_v_base + hangul_v_count) {
    return hangul_s_base +
           ((first - hangul_l_base) * hangul_v_count + (second - hangul_v_base)) * hangul_t_count;
  }
  if (first >= hangul_s_base && first < hangul_s_base + hangul_s_count &&
      (first - hangul_s_base) % hangul_t_count == 0 && second > hangul_t_base &&
      second < hangul_t_base + hangul_t_count) {
    return first + (second - hangul_t_base);
  }
  const auto* const begin = tables::compositions;
  const auto* const end = begin + tables::composition_count;
  const auto* it = std::lower_bound(begin, end, tables::CompositionPair{first, second, 0},
                                    [](const tables::CompositionPair& a, const tables::CompositionPair& b) {
                                      return a.first != b.first ? a.first < b.first : a.second < b.second;
                                    });
  return it != end && it->first == first && it->second == second ? it->composite : 0;
}

namespace {

// Canonical composition of s[from, end), decomposed and canonically
// ordered, in place.
void compose(std::u32string& s, std::size_t from) {
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t starter = none;
  std::uint8_t last_class = 0;  // class of the last character kept after the starter
  std::size_t kept = from;
  for (std::size_t i = from; i < s.size(); ++i) {
    const char32_t c = s[i];
    const auto& r = tables::record(c);
    // Only NFC_QC=Maybe characters are ever the second half of a primary
    // composite (the generator checks this), which spares the search for
    // everything else.
    if (starter != none && qc_of(r) == tables::qc_maybe) {
      const bool blocked = kept != starter + 1 && last_class >= r.ccc;
      if (!blocked) {
        if (const char32_t composite = primary_composite(s[starter], c)) {
          s[starter] = composite;
          continue;
        }
      }
    }
    if (r.ccc == 0) starter = kept;
    last_class = r.ccc;
    s[kept++] = c;
  }
  s.resize(kept);
}

// Whether the first character that is not case-ignorable, among those that
// `next` yields one by one (their flags, or -1 past the end), is cased. The
// skipping is possessive: a character that is both cased and
// case-ignorable (such as U+0345) is skipped as case-ignorable, as ICU does
// too.
template <typename Next>
bool cased_after_ignorables(Next next) {
  for (int flags = next(); flags >= 0; flags = next()) {
    if (flags & tables::flag_case_ignorable) continue;
    return (flags & tables::flag_cased) != 0;
  }
  return false;
}

// Final_Sigma: preceded by a cased letter and then any case-ignorable
// characters, and not followed by any case-ignorable characters and then a
// cased letter.
bool is_final_sigma(std::u32string_view text, std::size_t at) {
  std::size_t before = at;
  std::size_t after = at + 1;
  return cased_after_ignorables([&] { return before > 0 ? tables::record(text[--before]).flags : -1; }) &&
         !cased_after_ignorables([&] { return after < text.size() ? tables::record(text[after++]).flags : -1; });
}

}  // namespace

void append_nfc(std::u32string_view text, std::u32string& out) {
  const std::size_t from = out.size();
  for (const char32_t c : text) append_decomposition(out, c);
  canonical_order(out, from);
  compose(out, from);
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decode_next(text, i);
    out.push_back(c.code_point);
    i += c.length;
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, write_utf8(c, bytes));
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (const char32_t c : text) append_utf8(out, c);
  return out;
}

std::u32string to_nfc(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  append_nfc(text, out);
  return out;
}

std::u32string to_lower(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out.push_back(c >= U'A' && c <= U'Z' ? c + 0x20 : c);
    } else if (c == 0x03A3) {
      out.push_back(is_final_sigma(text, i) ? 0x03C2 : 0x03C3);
    } else if (const auto& r = tables::record(c); r.flags & tables::flag_lower_sequence) {
      append_sequence(out, static_cast<std::uint32_t>(r.lower));
    } else {
      out.push_back(static_cast<char32_t>(static_cast<std::int32_t>(c) + r.lower));
    }
  }
  return out;
}

bool is_final_sigma(std::string_view text, std::size_t at) {
  std::size_t before = at;
  std::size_t after = at + decode_next(text, at).length;
  const auto previous_flags = [&]() -> int {
    if (before == 0) return -1;
    do --before;
    while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80);
    return tables::record(decode_next(text, before).code_point).flags;
  };
  const auto next_flags = [&]() -> int {
    if (after >= text.size()) return -1;
    const Utf8Char c = decode_next(text, after);
    after += c.length;
    return tables::record(c.code_point).flags;
  };
  return cased_after_ignorables(previous_flags) && !cased_after_ignorables(next_flags);
}

bool is_extended_pictographic(char32_t c) {
  const tables::CodePointSpan* const begin = tables::extended_pictographic;
  const tables::CodePointSpan* const end = begin + tables::extended_pictographic_count;
  const auto* span = std::upper_bound(begin, end, c, [](char32_t value, const tables::CodePointSpan& candidate) {
    return value < candidate.first;
  });
  return span != begin && c <= (span - 1)->last;
}

}  // namespace dilizi::unicode
