// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_folding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "answer_folding_detail.h"
#include "one_pass_folding.h"
#include "strict_utf8.h"
#include "unicode_text.h"
#include "white_space.h"

namespace {

struct FoldCase {
  const char* name;
  std::string_view input;
  std::string_view expected;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class TrLower : public ::testing::TestWithParam<FoldCase> {};

TEST_P(TrLower, Folds) {
  const FoldCase& c = GetParam();
  EXPECT_EQ(dilizi::tr_lower(c.input), c.expected);
}

// clang-format off
const FoldCase fold_cases[] = {
    // Turkish capitals, precomposed.
    {"kirlangic", "KIRLANGIÇ", "kırlangıç"},
    {"inci_dotted", "İNCİ", "inci"},
    {"inci_dotless", "INCI", "ıncı"},
    {"kiz", "KIZ", "kız"},
    {"yagmur", "YAĞMUR", "yağmur"},
    {"seytan", "ŞEYTAN", "şeytan"},
    {"gumus", "GÜMÜŞ", "gümüş"},
    {"ogut", "ÖĞÜT", "öğüt"},
    {"circumflex", "ÂÎÛ", "âîû"},
    {"already_lower", "kırlangıç", "kırlangıç"},
    // Decomposed input is composed first: I + dot above is İ, hence i.
    {"dotted_i_decomposed", "I\u0307NCI\u0307", "inci"},
    {"small_i_dot_above_kept", "i\u0307nci", "i\u0307nci"},
    {"breve_composed", "yag\u0306mur", "yağmur"},
    {"cedilla_composed", "c\u0327", "ç"},
    {"diaeresis_composed", "o\u0308", "ö"},
    {"capital_with_mark", "G\u0306", "ğ"},
    // White space: trimmed at both ends only.
    {"spaces_trimmed", " elma ", "elma"},
    {"inner_space_kept", "el ma", "el ma"},
    {"tab_and_nbsp", "\tkız\u00A0", "kız"},
    {"separators_and_ideographic_space", "\x1C\x1F\u3000KIZ\u2029\u0085", "kız"},
    {"blanks_only", " \t\u00A0\u2003 ", ""},
    {"empty", "", ""},
    {"zero_width_space_not_trimmed", "\u200Bkız\u200B", "\u200Bkız\u200B"},
    {"zero_width_space_inside", "k\u200BIZ", "k\u200Bız"},
    // The default mapping for everything else, Final_Sigma included.
    {"greek_final_sigma", "ΟΔΟΣ", "οδος"},
    {"greek_medial_sigma", "ΟΔΟΣΟ", "οδοσο"},
    {"greek_sigma_before_space", "ΟΔΟΣ ΟΔΟΣ", "οδος οδος"},
    {"ascii_mixed", "Elma 42!", "elma 42!"},
    // Ill-formed UTF-8: one U+FFFD per maximal subpart.
    {"lone_continuation", "a\x80z", "a\uFFFDz"},
    {"truncated_three_byte", "\xE2\x82" "A", "\uFFFD" "a"},
    {"truncated_at_end", "KIZ\xE2\x82", "kız\uFFFD"},
    {"overlong_four_byte", "\xF0\x80\x80", "\uFFFD\uFFFD\uFFFD"},
    {"encoded_surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"beyond_u10ffff", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"c0_c1_leads", "\xC0\xAF\xC1\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"f5_to_ff", "\xF5\xF8\xFC\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"invalid_then_turkish", "\xFFİ", "\uFFFDi"},
    {"invalid_at_ends_not_trimmed", "\x80 a \x80", "\uFFFD a \uFFFD"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, TrLower, ::testing::ValuesIn(fold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Letters that differ only by a Turkish diacritic or the dot must stay apart.
TEST(TrLowerDistinct, TurkishLettersStayApart) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"g", "ğ"}, {"c", "ç"}, {"o", "ö"}, {"s", "ş"}, {"u", "ü"},
      {"i", "ı"}, {"I", "İ"}, {"a", "â"}, {"G", "Ğ"}, {"i", "I"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_NE(dilizi::tr_lower(a), dilizi::tr_lower(b)) << a << " / " << b;
  }
}

std::string expected_ascii_fold(unsigned char c) {
  if (c == 'I') return "ı";
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c + 32));
  return std::string(1, static_cast<char>(c));
}

// Every ASCII byte, around a plain and a non-ASCII core: the byte-wise fast
// path and the general path must agree on mapping and trimming.
TEST(TrLowerAscii, EveryByteOnBothPaths) {
  for (const std::string core : {"a", "é"}) {
    for (unsigned c = 0; c < 0x80; ++c) {
      const std::string b(1, static_cast<char>(c));
      const std::string folded = expected_ascii_fold(static_cast<unsigned char>(c));
      const std::string around = dilizi::is_white_space(c) ? core : folded + core + folded;
      EXPECT_EQ(dilizi::tr_lower(b + core + b), around) << "byte " << c << " core " << core;
      EXPECT_EQ(dilizi::tr_lower(core + "x" + b + "y"), core + "x" + folded + "y") << "byte " << c;
    }
  }
}

bool is_well_formed_utf8(std::string_view s) { return check::strict_utf8(s).has_value(); }

// Random bytes, weighted towards lead and continuation bytes so that most
// strings mix well-formed and ill-formed sequences.
TEST(TrLowerIllFormed, OutputIsAlwaysWellFormed) {
  // The checker itself must be able to fail.
  for (const std::string_view bad : {"\x80", "\xC3", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    ASSERT_FALSE(is_well_formed_utf8(bad)) << ::testing::PrintToString(bad);
  }
  ASSERT_TRUE(is_well_formed_utf8("k\u0131z\uFFFD\U0010FFFF"));

  std::mt19937 rng(20240611);
  const unsigned char interesting[] = {'I', 'A', ' ', 0x80, 0xBF, 0xC0, 0xC2, 0xC4, 0xB0, 0xE0, 0xED,
                                       0xA0, 0xEF, 0xF0, 0xF4, 0x90, 0x8F, 0xF5, 0xFF, 0xCE, 0xA3};
  std::uniform_int_distribution<int> length(0, 16), pick(0, sizeof interesting - 1), any(0, 255), coin(0, 1);
  for (int n = 0; n < 5000; ++n) {
    std::string input;
    for (int k = length(rng); k > 0; --k) {
      input.push_back(static_cast<char>(coin(rng) ? interesting[pick(rng)] : any(rng)));
    }
    const std::string out = dilizi::tr_lower(input);
    ASSERT_TRUE(is_well_formed_utf8(out)) << ::testing::PrintToString(input);
  }
}

// Every character alone, and between a combining mark and an ASCII letter:
// the one-pass folding's tables of characters that fold alone must hold
// exactly what the definition does with each.
TEST(TrLowerOnePass, EveryCharacterMatchesTheDefinition) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string one;
    dilizi::unicode::append_utf8(one, c);
    for (const std::string& input : {one, "a\u0301" + one + "Y"}) {
      ASSERT_EQ(dilizi::detail::tr_lower_in_one_pass(input), dilizi::detail::tr_lower_by_definition(input))
          << ::testing::PrintToString(input);
    }
  }
}

// The one-pass folding against the definition, on strings made of the
// pieces where the two could part: ASCII words long enough for the
// word-at-a-time path, Turkish letters, combining marks in and out of
// canonical order, sigmas with case-ignorable neighbours, Hangul that
// composes, characters that NFC replaces, white space and stray bytes.
TEST(TrLowerOnePass, MatchesTheDefinitionOnMixtures) {
  const std::string_view pieces[] = {
      "KIRLANGIC", "kirlangic", "elmalar ve armutlar", "I", "i", "İ", "ı", "Ç", "ğ", "Ş", "Â", "ë",
      "\u0307", "\u0327", "\u0306", "\u0308", "\u0301", "\u0316", "\u0345", "\u05B0", "\u0F71",
      "Σ", "ΣΑ", "Α", "'", "\u00AD", "\u200B", ".", "\U0001171E", "\u1100", "\u1161", "\u11A8", "\uAC00",
      "\u2126", "\u0958", "\uFB2C", "\U0001D160", "\u2000", " ", "\t", "\u00A0", "\u3000", "\x80",
      "\xC4", "\xE0\xA0", "\xF0\x9F", "\xF0\x90\x80", "\xFF", "\xCE", "Ⱥ", "\u1E9E", "\u0130\u0301",
  };
  std::mt19937 rng(5811);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 14), any_char(0, 0x10FFFF), coin(0, 3);
  for (int n = 0; n < 100000; ++n) {
    std::string input;
    for (int k = length(rng); k > 0; --k) {
      if (coin(rng) == 0) {
        const auto c = static_cast<char32_t>(any_char(rng));
        dilizi::unicode::append_utf8(input, c);
      } else {
        input += pieces[pick(rng)];
      }
    }
    ASSERT_EQ(dilizi::detail::tr_lower_in_one_pass(input), dilizi::detail::tr_lower_by_definition(input))
        << ::testing::PrintToString(input);
  }
}

}  // namespace
