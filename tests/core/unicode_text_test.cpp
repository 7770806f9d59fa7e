// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unicode_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "code_points.h"
#include "unicode_tables.h"

namespace {

using dilizi::unicode::decode_utf8;
using dilizi::unicode::encode_utf8;
using dilizi::unicode::to_lower;
using dilizi::unicode::to_nfc;

// Answers need the character data of Unicode 16.0 or later; the system's
// ICU and Qt are older, which is why the tables exist at all.
TEST(UnicodeVersion, IsSixteenOrLater) {
  // std::stoi stops at the first character that is not a digit, so "16.0.0" is read as 16 and the
  // minor and update numbers take no part in the comparison.
  EXPECT_GE(std::stoi(std::string(dilizi::unicode::unicode_version)), 16) << dilizi::unicode::unicode_version;
}

// Both views point into string literals, which live for the whole program. A view built straight
// from a literal ends at its first NUL, so a case that contains one has to pass its length, as
// nul_kept does with 3.
struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::u32string_view expected;
};

// The expected counts follow the maximal subpart rule. E2 82 is a valid beginning of a sequence,
// so the two bytes cut short by "A" become one U+FFFD. In E0 80 AF, 80 may not follow E0, so the
// lead is replaced alone and each stray continuation after it too, which gives three. Literals are
// split before letters such as "A" and "b" because a hex escape would otherwise take them as
// further digits.
TEST(DecodeUtf8, Cases) {
  // clang-format off
  const DecodeCase cases[] = {
      {"empty", "", U""},
      {"ascii", "kiz 1\x7F", U"kiz 1\x7F"},
      {"two_byte_bounds", "\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
      {"three_byte_bounds", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", U"\u0800\uD7FF\uE000\uFFFF"},
      {"four_byte_bounds", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
      {"turkish", "ğüşıöçİ", U"\u011F\u00FC\u015F\u0131\u00F6\u00E7\u0130"},
      {"lone_continuation", "a\x80" "b", U"a\uFFFDb"},
      {"continuations", "\x80\xBF", U"\uFFFD\uFFFD"},
      {"truncated_two_byte_at_end", "a\xC3", U"a\uFFFD"},
      {"truncated_three_byte", "\xE2\x82" "A", U"\uFFFD" "A"},
      {"truncated_four_byte", "\xF0\x9F\x98" "A", U"\uFFFD" "A"},
      {"truncated_then_lead", "\xE2\x82\xE2\x82\xAC", U"\uFFFD\u20AC"},
      {"overlong_c0_c1", "\xC0\xAF\xC1\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"overlong_three_byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong_four_byte", "\xF0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"encoded_surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond_u10ffff", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid_leads", "\xF5\xF8\xFC\xFE\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead_then_ascii", "\xC3" "A", U"\uFFFD" "A"},
      {"nul_kept", std::string_view("a\0b", 3), std::u32string_view(U"a\0b", 3)},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Comparing the hex texts makes a failure show code points instead of unprintable strings, and
    // the case name tells which row failed.
    EXPECT_EQ(hex(decode_utf8(c.bytes)), hex(c.expected)) << c.name;
  }
}

TEST(EncodeUtf8, EveryScalarValueRoundTrips) {
  std::u32string one(1, U'\0');
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Jumps over the surrogates, which encode_utf8 turns into U+FFFD and which therefore cannot
    // round-trip. The body still runs for U+E000 itself.
    if (c == 0xD800) c = 0xE000;
    one[0] = c;
    const std::u32string back = decode_utf8(encode_utf8(one));
    // Stops at the first mismatch, since a broken encoder could otherwise report over a million.
    // The cast makes the code point print as a number.
    ASSERT_EQ(back, one) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(EncodeUtf8, NonCharactersOfUtf32BecomeReplacement) {
  EXPECT_EQ(encode_utf8(U"a"), "a");
  // Four of the five values are not scalar values, and each becomes the three bytes EF BF BD,
  // while x stays one byte, 13 bytes in all. The x can directly follow \xBD because it is not a
  // hex digit.
  EXPECT_EQ(encode_utf8(std::u32string{0xD800, U'x', 0xDFFF, 0x110000, 0xFFFFFFFF}),
            "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Only reachable through a hand-built u32string, but must not break anything.
constexpr char32_t outside_unicode_array[] = {0x110000, 0xD800, 0xFFFFFFFF, U'A', 0xDFFF};
// These strings are built from arrays because a literal cannot spell surrogates or values above
// 0x10FFFF as escapes. The arrays have no terminating zero, so the length must be given and kept
// equal to the number of elements.
constexpr std::u32string_view outside_unicode(outside_unicode_array, 5);
// Differs from the input in U'A' alone, which shows that mapping goes on normally between the
// invalid values.
constexpr char32_t outside_unicode_lower_array[] = {0x110000, 0xD800, 0xFFFFFFFF, U'a', 0xDFFF};
constexpr std::u32string_view outside_unicode_lower(outside_unicode_lower_array, 5);
// The invalid values come before a composable pair, so the test also covers composition that
// starts after them.
constexpr char32_t outside_unicode_then_a_acute_array[] = {0x110000, 0xD800, U'a', 0x0301};
constexpr std::u32string_view outside_unicode_then_a_acute(outside_unicode_then_a_acute_array, 4);
// One element shorter than the input, since a and U+0301 compose to U+00E1; the length below is 3
// for that reason.
constexpr char32_t outside_unicode_then_a_acute_nfc_array[] = {0x110000, 0xD800, 0x00E1};
constexpr std::u32string_view outside_unicode_then_a_acute_nfc(outside_unicode_then_a_acute_nfc_array, 3);

// One row for both the Nfc and the Lower suite. The name becomes part of the GoogleTest test name,
// so it must be unique within its table and consist of letters, digits and underscores.
struct MappingCase {
  const char* name;
  std::u32string_view input;
  std::u32string_view expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MappingCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class Nfc : public ::testing::TestWithParam<MappingCase> {};

// Runs once per row of nfc_cases. In recomposes_after_reorder, U+1E0A decomposes to D and U+0307;
// U+0323 has the lower class and moves ahead of the dot above, then composes with D to U+1E0C,
// leaving U+0307 behind. In no_composite_then_blocked, U+0305 does not compose with a and, having
// the same class as U+0301, keeps that from reaching it.
TEST_P(Nfc, Normalizes) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(hex(to_nfc(c.input)), hex(c.expected));
}

// clang-format off
const MappingCase nfc_cases[] = {
    {"empty", U"", U""},
    {"already_nfc", U"kırlangıç İNCİ ĞÜŞÖÇ", U"kırlangıç İNCİ ĞÜŞÖÇ"},
    {"acute", U"e\u0301", U"\u00E9"},
    {"dotted_capital_i", U"I\u0307", U"\u0130"},
    {"small_i_dot_above_stays", U"i\u0307", U"i\u0307"},
    {"reordered_then_composed", U"a\u0302\u0323", U"\u1EAD"},
    {"recomposes_after_reorder", U"\u1E0A\u0323", U"\u1E0C\u0307"},
    {"second_mark_of_same_class_blocked", U"a\u0301\u0301", U"\u00E1\u0301"},
    {"no_composite_then_blocked", U"a\u0305\u0301", U"a\u0305\u0301"},
    {"composes_past_lower_class", U"a\u0328\u0301", U"\u0105\u0301"},
    {"singleton", U"\u212B", U"\u00C5"},
    {"composition_exclusion", U"\u0958", U"\u0915\u093C"},
    {"non_starter_decomposition", U"\u0344", U"\u0308\u0301"},
    {"leading_mark", U"\u0301a", U"\u0301a"},
    {"only_spans_rewritten", U"KIZ e\u0301 \u011F x\u0323\u0307 son", U"KIZ \u00E9 \u011F \u1E8B\u0323 son"},
    {"stable_short_run", U"a\u0301\u0300\u0323", U"\u1EA1\u0301\u0300"},
    {"hangul_lv", U"\u1100\u1161", U"\uAC00"},
    {"hangul_lvt", U"\u1100\u1161\u11A8", U"\uAC01"},
    {"hangul_lv_plus_t", U"\uAC00\u11A8", U"\uAC01"},
    {"hangul_lvt_plus_t_stays", U"\uAC01\u11A8", U"\uAC01\u11A8"},
    {"hangul_blocked_by_mark", U"\u1100\u0301\u1161", U"\u1100\u0301\u1161"},
    {"supplementary", U"\U00011099\U000110BA", U"\U0001109A"},
    {"noncharacter_and_nul", std::u32string_view(U"\U0010FFFF\0a\u0301", 4), std::u32string_view(U"\U0010FFFF\0\u00E1", 3)},
    {"outside_unicode_passes", outside_unicode_then_a_acute, outside_unicode_then_a_acute_nfc},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Nfc, ::testing::ValuesIn(nfc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// More marks than the short-run sort handles: marks of equal class keep
// their order.
TEST(NfcLongRun, StableOrderOfEqualClasses) {
  // U+0323 has class 220, the other two marks 230. All 20 dots below therefore move to the front,
  // where the first composes with a to U+1EA1 and 19 remain. The 20 pairs of U+0301 and U+0300
  // must follow in their original order, so 61 code points become 60.
  std::u32string input = U"a";
  std::u32string expected = U"\u1EA1";
  for (int i = 0; i < 20; ++i) input += U"\u0301\u0300\u0323";
  for (int i = 0; i < 19; ++i) expected += U"\u0323";
  for (int i = 0; i < 20; ++i) expected += U"\u0301\u0300";
  EXPECT_EQ(hex(to_nfc(input)), hex(expected));
}

class Lower : public ::testing::TestWithParam<MappingCase> {};

// Runs to_lower without normalizing first, so İ is expected as i followed by a separate U+0307.
// The sigma rows look both ways past case-ignorable characters: in ΑΣ.Α the full stop is skipped
// and the Α after it makes the sigma medial, while in 1Σ the digit is not cased, so the sigma is
// not final.
TEST_P(Lower, Maps) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(hex(to_lower(c.input)), hex(c.expected));
}

// clang-format off
const MappingCase lower_cases[] = {
    {"ascii", U"AZaz09@[`{", U"azaz09@[`{"},
    {"turkish_default", U"ÇĞİIÖŞÜ", U"çği\u0307iöşü"},
    {"sharp_s", U"\u1E9E\u00DF", U"\u00DF\u00DF"},
    {"ohm", U"\u2126", U"\u03C9"},
    {"iota_subscript_title", U"\u1F88\u1FBC", U"\u1F80\u1FB3"},
    {"deseret", U"\U00010400", U"\U00010428"},
    {"unassigned_and_noncharacter", U"\U000E0080\U0010FFFF", U"\U000E0080\U0010FFFF"},
    {"outside_unicode_unchanged", outside_unicode, outside_unicode_lower},
    // Final_Sigma.
    {"sigma_word_final", U"ΟΔΟΣ", U"οδος"},
    {"sigma_alone", U"Σ", U"σ"},
    {"sigma_word_initial", U"ΣΑ", U"σα"},
    {"sigma_medial", U"ΑΣΑ", U"ασα"},
    {"sigma_twice", U"ΑΣΣ", U"ασς"},
    {"sigma_before_space", U"ΑΣ Α", U"ας α"},
    {"sigma_before_full_stop", U"ΑΣ.", U"ας."},
    {"sigma_ignorable_then_letter", U"ΑΣ.Α", U"ασ.α"},
    {"sigma_after_mark", U"Α\u0301Σ", U"α\u0301ς"},
    {"sigma_then_mark_at_end", U"ΑΣ\u0301", U"ας\u0301"},
    {"sigma_then_mark_then_letter", U"ΑΣ\u0301Α", U"ασ\u0301α"},
    {"sigma_after_apostrophe", U"Α'Σ", U"α'ς"},
    {"sigma_after_digit", U"1Σ", U"1σ"},
    {"sigma_after_latin", U"aΣ", U"aς"},
    {"sigma_then_uncased_letter", U"ΑΣ\u05D0", U"ας\u05D0"},
    // U+0345 is both cased and case-ignorable; it counts as case-ignorable.
    {"sigma_after_ypogegrammeni_only", U"\u0345Σ", U"\u0345σ"},
    {"sigma_then_ypogegrammeni_at_end", U"ΑΣ\u0345", U"ας\u0345"},
    {"sigma_then_ypogegrammeni_then_letter", U"ΑΣ\u0345Α", U"ασ\u0345α"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Lower, ::testing::ValuesIn(lower_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folding judges Final_Sigma on text it has already lower-cased, which
// is sound only while lower-casing keeps every character cased or
// case-ignorable as it was. İ is the one exception (its combining dot is
// case-ignorable), and the folding replaces it by i before lower-casing.
TEST(LowerCase, KeepsWhatFinalSigmaLooksAt) {
  namespace tables = dilizi::unicode::tables;
  // Masks out the other flags of a record, which may change with lower-casing without affecting
  // Final_Sigma.
  constexpr auto context = tables::flag_cased | tables::flag_case_ignorable;
  std::size_t mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x0130) continue;
    for (const char32_t lower : to_lower(std::u32string(1, c))) {
      // The counter is increased only after the flags were found to differ, so it counts every
      // difference while just the first ten are printed.
      if ((tables::record(c).flags & context) != (tables::record(lower).flags & context) && ++mismatches <= 10) {
        ADD_FAILURE() << hex(std::u32string(1, c)) << " lower-cases to " << hex(std::u32string(1, lower));
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

// Values of emoji-data.txt of Unicode 16.0, at the edges of its spans and
// beside them.
TEST(ExtendedPictographic, Cases) {
  struct Case {
    char32_t c;
    bool pictographic;
  };
  // Neighbouring values pin the ends of spans: U+2199 is in and U+219A is out, U+1FFFD is in and
  // U+1FFFE is out. The regional indicator U+1F1E6 and the skin tone modifier U+1F3FB are emoji
  // but not Extended_Pictographic.
  const Case cases[] = {
      {U'A', false},        {0x00A9, true},  {0x00AA, false}, {0x2194, true},  {0x2199, true},
      {0x219A, false},      {0x2190, false}, {0x2753, true},  {0x2764, true},  {0x2794, false},
      {0x1F000, true},      {0x1F0FF, true}, {0x1F10D, true}, {0x1F1E6, false}, {0x1F319, true},
      {0x1F3FB, false},     {0x1F4C4, true}, {0x1FFFD, true}, {0x1FFFE, false}, {0x20000, false},
      {0x10FFFF, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dilizi::unicode::is_extended_pictographic(c.c), c.pictographic) << hex(std::u32string(1, c.c));
  }
}

}  // namespace
