// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "word_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "answer_folding.h"

namespace dilizi {
namespace {

using Steps = std::vector<std::string>;

// Checks three word lists, and the build_pool and parse_item functions, against values written out
// by hand. One table drives the tests that visit the lists in turn; the shape test names the lists
// directly and runs each chain through parse_item, so a fault in splitting shows there as well as
// in the parse cases. The tests share only constant data, so they can run in any order.
struct PoolCase {
  const char* name;
  const std::vector<std::string>& pool;
  std::size_t size;
  const char* first;
  const char* last;
};

const PoolCase POOLS[] = {
    {"easy", EASY_LIST, 99, "alma -> almıla -> elma", "sıçġan -> sıçgan -> sıçan"},
    {"medium", MEDIUM_LIST, 107, "adaq -> ayaq -> ayak", "koyun -> koyunu -> koyun"},
    {"hard", HARD_LIST, 51, "Batırak -> batrak -> badrak -> barak", "buzul -> buzulu -> buzul"},
};

TEST(WordPools, HoldTheirChainsInCardOrder) {
  for (const auto& c : POOLS) {
    SCOPED_TRACE(c.name);
    // ASSERT ends the test on a wrong size, since front() and back() are undefined on an empty
    // vector and the fixed indexes below need lists long enough to hold them.
    ASSERT_EQ(c.pool.size(), c.size);
    EXPECT_EQ(c.pool.front(), c.first);
    EXPECT_EQ(c.pool.back(), c.last);
  }
  // Indexes count from 0 and cards from 1, so this is card 24.
  EXPECT_EQ(EASY_LIST[23], "yėne -> yėne-de -> yine");
  EXPECT_EQ(MEDIUM_LIST[49], "yincü -> yinci -> inci");
  EXPECT_EQ(HARD_LIST[14], "Tavışgan -> tabışgan -> tavuşan -> dovşan -> tavşan");
}

// Card numbers (from 1) of the chains whose steps satisfy `property`.
template <typename Property>
std::vector<std::size_t> cards_where(const std::vector<std::string>& pool, Property property) {
  std::vector<std::size_t> cards;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    // The property gets whatever parse_item returns, and those below call front() and back(), so
    // every chain must yield at least one step.
    if (property(parse_item(pool[i]))) cards.push_back(i + 1);
  }
  return cards;
}

// Shape counts fixed independently of the data, so a mistyped chain (a step
// lost or added, a separator dropped) fails here.
TEST(WordPools, ShapesOfTheChainsMatchTheCardTables) {
  const auto two_steps = [](const Steps& s) { return s.size() == 2; };
  EXPECT_EQ(cards_where(EASY_LIST, two_steps),
            (std::vector<std::size_t>{3, 4, 5, 6, 7, 8, 9, 10, 28, 29, 31, 35, 36, 40, 44, 61, 70, 79, 83,
                                      84, 97, 98}));
  EXPECT_EQ(cards_where(MEDIUM_LIST, two_steps), (std::vector<std::size_t>{79, 96}));
  EXPECT_EQ(cards_where(HARD_LIST, two_steps), (std::vector<std::size_t>{27, 42}));

  // More than three steps means at least two forms between the first and the last: card 1 of the
  // hard list, Batırak, batrak, badrak, barak, has four.
  const auto long_chain = [](const Steps& s) { return s.size() > 3; };
  EXPECT_TRUE(cards_where(EASY_LIST, long_chain).empty());
  EXPECT_TRUE(cards_where(MEDIUM_LIST, long_chain).empty());
  EXPECT_EQ(cards_where(HARD_LIST, long_chain), (std::vector<std::size_t>{1, 2, 3, 13, 15}));
  EXPECT_EQ(parse_item(HARD_LIST[14]).size(), 5u);

  // The comparison is byte for byte, so a capital at the start alone makes the forms differ. Card
  // 27 of the hard list is also among the two-step chains: its two forms are equal.
  const auto answer_shown_first = [](const Steps& s) { return s.front() == s.back(); };
  EXPECT_EQ(cards_where(EASY_LIST, answer_shown_first),
            (std::vector<std::size_t>{27, 30, 37, 38, 39, 41, 42, 43, 45, 46, 48, 49, 50, 51, 52, 53,
                                      54, 55, 57, 58, 59, 60, 62, 63, 64, 65, 67, 68, 69, 71, 72, 73,
                                      74, 75, 80, 81, 82, 85, 86, 88, 90, 91, 92, 94, 95, 96}));
  EXPECT_EQ(cards_where(MEDIUM_LIST, answer_shown_first),
            (std::vector<std::size_t>{56, 70, 76, 80, 82, 85, 86, 87, 89, 91, 98, 99, 100, 105, 106, 107}));
  EXPECT_EQ(cards_where(HARD_LIST, answer_shown_first),
            (std::vector<std::size_t>{27, 28, 39, 43, 44, 45, 51}));

  // Looks for the last form strictly between the first and the last. For a, b, b the range holds
  // the first b, so it matches; with two steps the range is empty and find returns its end. The
  // front test comes first and also stops a one-step chain, whose range would run backwards.
  const auto answer_after_hint = [](const Steps& s) {
    return s.front() != s.back() && std::find(s.begin() + 1, s.end() - 1, s.back()) != s.end() - 1;
  };
  EXPECT_EQ(cards_where(EASY_LIST, answer_after_hint), (std::vector<std::size_t>{34, 66}));
  EXPECT_EQ(cards_where(MEDIUM_LIST, answer_after_hint), (std::vector<std::size_t>{31, 69, 101}));
  EXPECT_EQ(cards_where(HARD_LIST, answer_after_hint), (std::vector<std::size_t>{34, 38, 50}));

  // Tests one byte against the ASCII capitals; a letter such as Ç starts with a byte outside that
  // range and would not count.
  const auto capitalised = [](const Steps& s) { return s.front()[0] >= 'A' && s.front()[0] <= 'Z'; };
  EXPECT_EQ(cards_where(HARD_LIST, capitalised), (std::vector<std::size_t>{1, 2, 3, 4, 5, 15, 20}));
}

TEST(WordPools, EveryAnswerIsAlreadyFolded) {
  // Shared by all the pools, so a chain repeated within one pool fails as well as one found in
  // two.
  std::set<std::string> seen;
  for (const auto& c : POOLS) {
    for (const std::string& chain : c.pool) {
      SCOPED_TRACE(chain);
      const Steps steps = parse_item(chain);
      // Must come before back(), which is undefined on an empty vector.
      ASSERT_GE(steps.size(), 2u);
      EXPECT_EQ(tr_lower(steps.back()), steps.back());
      EXPECT_EQ(chain.find('I'), std::string::npos);
      EXPECT_EQ(chain.find("İ"), std::string::npos);
      EXPECT_TRUE(seen.insert(chain).second) << "chain in two pools";
    }
  }
}

// Only the third entry goes, and the rest keep their order. Texts are compared as written, before
// any splitting: "a -> b " stays although parse_item would trim it to the same steps as "a -> b".
TEST(BuildPool, DropsLaterExactRepeatsOnly) {
  const std::array<std::string_view, 6> literal = {"a -> b", "c -> d", "a -> b", "A -> b", "a -> b ", "e -> f"};
  EXPECT_EQ(build_pool(literal), (std::vector<std::string>{"a -> b", "c -> d", "A -> b", "a -> b ", "e -> f"}));
  EXPECT_TRUE(build_pool({}).empty());
}

struct ParseCase {
  const char* name;
  std::string text;
  Steps steps;
};

// Keeps test names readable where the case's bytes would otherwise be dumped.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseItem : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseItem, SplitsAtArrowsAndTrims) { EXPECT_EQ(parse_item(GetParam().text), GetParam().steps); }

// An arrow is the two bytes "->" read from the left, so "a --> b" leaves "a -" and "a ->> b"
// leaves "> b". Pieces are trimmed and empty ones dropped, which is why a lone arrow gives no
// steps. The literal after \xA0 is split because a hex escape would otherwise take in the
// following a as another digit. The names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseItem,
    testing::Values(
        ParseCase{"three_forms", "alma -> almıla -> elma", {"alma", "almıla", "elma"}},
        ParseCase{"hyphen_inside_a_form", "yėne -> yėne-de -> yine", {"yėne", "yėne-de", "yine"}},
        ParseCase{"five_forms_with_capital", "Tavışgan -> tabışgan -> tavuşan -> dovşan -> tavşan",
                  {"Tavışgan", "tabışgan", "tavuşan", "dovşan", "tavşan"}},
        ParseCase{"no_blanks", "a->b", {"a", "b"}},
        ParseCase{"empty_piece_dropped", "a -> -> b", {"a", "b"}},
        ParseCase{"run_of_arrows", "a->->->b", {"a", "b"}},
        ParseCase{"arrows_around_one_form", " -> a -> ", {"a"}},
        ParseCase{"double_hyphen", "a --> b", {"a -", "b"}},
        ParseCase{"double_angle", "a ->> b", {"a", "> b"}},
        ParseCase{"hyphen_apart_from_angle", "a - > b", {"a - > b"}},
        ParseCase{"no_separator", "elma", {"elma"}},
        ParseCase{"empty", "", {}},
        ParseCase{"arrow_only", "->", {}},
        ParseCase{"blanks_only", "   ", {}},
        ParseCase{"no_break_space_and_tab", "a\u00A0->\tb", {"a", "b"}},
        ParseCase{"every_kind_of_white_space",
                  "\t\n\v\f\r\x1C\x1D\x1E\x1F \u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000a"
                  "\u3000\u2001->b",
                  {"a", "b"}},
        ParseCase{"zero_width_space_kept", "\u200Ba -> b\u200B", {"\u200Ba", "b\u200B"}},
        ParseCase{"white_space_inside_kept", "el ma -> b", {"el ma", "b"}},
        ParseCase{"ill_formed_bytes_kept", "\xE2\x80 -> \xFF", {"\xE2\x80", "\xFF"}},
        // A stray byte is no part of the white space beside it: the blank is
        // trimmed and the byte stays.
        ParseCase{"blank_before_a_stray_byte", " \x85", {"\x85"}},
        ParseCase{"no_break_space_before_a_stray_byte", "\u00A0\x80 -> b", {"\x80", "b"}},
        ParseCase{"stray_byte_before_a_blank", "a -> \x85 ", {"a", "\x85"}},
        ParseCase{"overlong_blank_is_no_blank", "\xC0\xA0" "a -> b", {"\xC0\xA0" "a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dilizi
