// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "word_pools.h"

namespace dilizi {
namespace {

// A game of `level` whose first card is already drawn.
GameState started(const char* level, bool lives_enabled, std::uint64_t seed = 7) {
  GameState state(seed);
  state.set_game_level(level);
  state.start_game(lives_enabled);
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns one.
  EXPECT_TRUE(state.next_word());
  return state;
}

// Draws cards until the one with `chain` is on show.
void draw_until(GameState& state, std::string_view chain) {
  while (state.current_item()->chain != chain) ASSERT_TRUE(state.next_word()) << chain << " never drawn";
}

// The constructor deals nothing: lives stay 0 until start_game sets them from the level, though
// lives already count by default.
TEST(GameState, StartsEmpty) {
  const GameState state(1);
  EXPECT_FALSE(state.game_level().has_value());
  EXPECT_TRUE(state.lives_enabled());
  EXPECT_EQ(state.lives(), 0);
  EXPECT_TRUE(state.current_pool().empty());
  EXPECT_FALSE(state.current_item().has_value());
  EXPECT_TRUE(state.steps().empty());
  EXPECT_TRUE(state.target_word().empty());
  EXPECT_FALSE(state.hint_used());
}

// GoogleTest runs suites whose names end in DeathTest before the others. The check relies on an
// assert, which NDEBUG compiles out, hence the skip.
TEST(GameStateDeathTest, NoCardIsReadBeforeTheFirstIsDrawn) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserted in debug builds only";
#else
  GameState state(1);
  // EXPECT_DEATH runs its statement in a child process, so this state lives on and serves for the
  // steps below.
  EXPECT_DEATH((void)state.answer(), "no card is on show");
  state.set_game_level("Kolay");
  // Starting a game fills the pool but puts no card on show; only next_word does, so reading the
  // card number must still die here.
  state.start_game(true);
  EXPECT_DEATH((void)state.card_number(), "no card is on show");
  ASSERT_TRUE(state.next_word());
  EXPECT_FALSE(state.answer().empty());
  EXPECT_GE(state.card_number(), 1u);
#endif
}

// `pool` is a reference, so the list it is bound to has to outlive the case; the word lists are
// not copied for each row.
struct LevelCase {
  std::optional<std::string> level;
  int lives;
  const std::vector<std::string>& pool;
};

// Keys match exactly: "Kolay" with a capital, "kolay " with a trailing blank and no level at all
// each fall through to 3 lives and HARD_LIST.
TEST(GameState, LevelKeyChoosesLivesAndPool) {
  const LevelCase cases[] = {
      {"kolay", 10, EASY_LIST}, {"orta", 5, MEDIUM_LIST},   {"zor", 3, HARD_LIST},
      {"Kolay", 3, HARD_LIST},  {"kolay ", 3, HARD_LIST},   {std::nullopt, 3, HARD_LIST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level.value_or("(none)"));
    for (bool lives_enabled : {true, false}) {
      GameState state(3);
      if (c.level) state.set_game_level(*c.level);
      state.start_game(lives_enabled);
      EXPECT_EQ(state.lives(), c.lives);
      EXPECT_EQ(state.lives_enabled(), lives_enabled);
      ASSERT_EQ(state.current_pool().size(), c.pool.size());
      // The pool is shuffled, so an item is compared with the list entry at its own position and
      // not with the one at its place in the pool.
      for (const PoolItem& item : state.current_pool()) EXPECT_EQ(item.chain, c.pool[item.position]);
    }
  }
}

TEST(GameState, DrawsEveryChainOnceThenStops) {
  GameState state = started("kolay", true);
  std::set<std::size_t> cards;
  // The count is unsigned, but the loop ends at 0 before it could wrap. It starts at the full size
  // because started() has drawn a card, and remaining_count includes the card on show.
  for (std::size_t remaining = EASY_LIST.size(); remaining >= 1; --remaining) {
    EXPECT_EQ(state.remaining_count(), remaining);
    EXPECT_EQ(state.card_number(), state.current_item()->position + 1);
    EXPECT_EQ(state.steps(), parse_item(EASY_LIST[state.current_item()->position]));
    EXPECT_EQ(state.target_word(), state.answer());
    EXPECT_TRUE(cards.insert(state.card_number()).second);
    EXPECT_EQ(state.check_guess(state.answer()), MoveOutcome::correct);
    // The draw after the last card has to fail, so it is left to the checks below, which compare
    // the state before and after it.
    if (remaining > 1) {
      ASSERT_TRUE(state.next_word());
    }
  }
  EXPECT_EQ(cards.size(), EASY_LIST.size());
  EXPECT_EQ(*cards.begin(), 1u);
  EXPECT_EQ(*cards.rbegin(), 99u);

  // Copies taken before the failing draw: it must leave the last card and its forms on show. The
  // lives are still 10, as the right answers cost none.
  const std::optional<PoolItem> last = state.current_item();
  const auto steps = state.steps();
  EXPECT_FALSE(state.next_word());
  EXPECT_EQ(state.current_item(), last);
  EXPECT_EQ(state.steps(), steps);
  EXPECT_EQ(state.lives(), 10);
}

// The game needs a form to show and one to ask for: a chain that gives fewer
// is no card, and drawing one read past the end of its forms.
TEST(GameState, ChainsOfFewerThanTwoFormsArePassedOver) {
  struct PoolCase {
    const char* name;
    std::vector<std::string> pool;
    std::set<std::string> cards;
  };
  // Chains are judged by the forms they give, not by their text: " -> " and "->" have an arrow but
  // are no cards. In the last case the shuffle may leave "elma" behind "a -> b", and next_word
  // must then return false instead of showing it.
  const PoolCase cases[] = {
      {"among cards", {"", "elma", "a -> b", " -> ", "c -> d -> e", "yalnız"}, {"a -> b", "c -> d -> e"}},
      {"only such chains", {"", "->", "elma"}, {}},
      {"after the last card", {"a -> b", "elma"}, {"a -> b"}},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      // The three pools stand in the order kolay, orta, zor, so "zor" below picks the case's own.
      // started() would not do here, since it expects a first card and the second case has none.
      GameState state(seed, {&EASY_LIST, &MEDIUM_LIST, &c.pool});
      state.set_game_level("zor");
      state.start_game(true);
      std::set<std::string> drawn;
      while (state.next_word()) {
        // ASSERT, because steps().back() below is undefined on an empty list.
        ASSERT_GE(state.steps().size(), 2u);
        EXPECT_EQ(state.steps(), parse_item(c.pool[state.current_item()->position]));
        EXPECT_EQ(state.answer(), state.steps().back());
        EXPECT_EQ(state.check_guess(state.answer()), MoveOutcome::correct);
        drawn.insert(state.current_item()->chain);
      }
      EXPECT_EQ(drawn, c.cards);
      // Chains that are passed over leave the pool too, so it ends empty even where no card was
      // drawn.
      EXPECT_TRUE(state.current_pool().empty());
      if (c.cards.empty()) {
        EXPECT_FALSE(state.current_item().has_value());
        EXPECT_TRUE(state.steps().empty());
        EXPECT_TRUE(state.target_word().empty());
      }
    }
  }
}

// This chain stands first in EASY_LIST, at position 0, so its number is 1 whenever the shuffle
// brings it up.
TEST(GameState, CardNumberFollowsTheChainNotTheDrawingOrder) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    GameState state = started("kolay", true, seed);
    draw_until(state, "alma -> almıla -> elma");
    EXPECT_EQ(state.card_number(), 1u);
  }
}

TEST(GameState, ShuffleChangesFromGameToGame) {
  // Reads the order straight after start_game, before next_word takes a card out of the pool.
  const auto order = [](GameState& state) {
    state.start_game(true);
    std::vector<std::size_t> positions;
    for (const PoolItem& item : state.current_pool()) positions.push_back(item.position);
    return positions;
  };
  GameState seeded(42);
  seeded.set_game_level("orta");
  const auto first = order(seeded);
  // The second game goes on with the same generator, so it is dealt differently although the seed
  // was given once.
  EXPECT_NE(order(seeded), first);

  // A new state with the same seed repeats the first deal, which is what lets the other tests rely
  // on fixed seeds.
  GameState same_seed(42);
  same_seed.set_game_level("orta");
  EXPECT_EQ(order(same_seed), first);

  // Without a seed, two states must not deal alike; only a chance match of two whole shuffles
  // could make this fail.
  GameState fresh_a, fresh_b;
  fresh_a.set_game_level("orta");
  fresh_b.set_game_level("orta");
  EXPECT_NE(order(fresh_a), order(fresh_b));
}

TEST(GameState, EveryChainCanComeFirst) {
  GameState state(5);
  state.set_game_level("zor");
  std::set<std::size_t> first_cards;
  // Enough games that an even shuffle would hardly miss a chain: were there 100, one would stay
  // away from the front with a chance of 0.99 to the power 3000, about 1 in 10 to the 13th. The
  // fixed seed keeps the result the same from run to run.
  for (int game = 0; game < 3000; ++game) {
    state.start_game(true);
    first_cards.insert(state.current_pool().front().position);
  }
  EXPECT_EQ(first_cards.size(), HARD_LIST.size());
}

// What each move costs, with lives counting or not, on a card of three
// forms, which offers a hint.
enum class Move { wrong_guess, hint, give_up };

// `moves` are played in order on one card, each paired with the outcome it must return;
// `lives_after` is checked once, after the last.
struct LifeCase {
  const char* name;
  bool lives_enabled;
  std::vector<std::pair<Move, MoveOutcome>> moves;
  int lives_after;
};

TEST(GameState, WhatEachMoveCostsInLives) {
  // The level gives 3 lives. With lives counting, each move here takes one, and the move that
  // takes the last returns out_of_lives in place of its usual outcome: three wrong guesses go 3,
  // 2, 1, 0. Without lives the outcomes stay the usual ones and the count stays 3.
  const LifeCase cases[] = {
      {"wrong guesses until the last",
       true,
       {{Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::out_of_lives}},
       0},
      {"a hint on the last life",
       true,
       {{Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::wrong},
        {Move::hint, MoveOutcome::out_of_lives}},
       0},
      {"giving up on the last life",
       true,
       {{Move::give_up, MoveOutcome::answer_given},
        {Move::give_up, MoveOutcome::answer_given},
        {Move::give_up, MoveOutcome::out_of_lives}},
       0},
      {"a hint with lives to spare",
       true,
       {{Move::hint, MoveOutcome::hint_given}},
       2},
      {"without lives",
       false,
       {{Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::wrong},
        {Move::wrong_guess, MoveOutcome::wrong},
        {Move::hint, MoveOutcome::hint_given},
        {Move::give_up, MoveOutcome::answer_given},
        {Move::give_up, MoveOutcome::answer_given}},
       3},
  };
  for (const LifeCase& c : cases) {
    GameState state = started("zor", c.lives_enabled);
    draw_until(state, "qaŋġı -> qanı -> hangi");
    // Taken after draw_until, whose own draws lower the count.
    const std::size_t remaining = state.remaining_count();
    std::size_t step = 0;
    for (const auto& [move, outcome] : c.moves) {
      ++step;
      switch (move) {
        case Move::wrong_guess:
          EXPECT_EQ(state.check_guess("yanlış"), outcome) << c.name << ", move " << step;
          break;
        case Move::hint:
          EXPECT_EQ(state.use_hint(), outcome) << c.name << ", move " << step;
          // Holds for the hint that costs the last life as well: it is marked as used although the
          // outcome is out_of_lives.
          EXPECT_TRUE(state.hint_used()) << c.name;
          break;
        case Move::give_up:
          EXPECT_EQ(state.reveal_answer(), outcome) << c.name << ", move " << step;
          break;
      }
    }
    EXPECT_EQ(state.lives(), c.lives_after) << c.name;
    // No move draws the next card.
    EXPECT_EQ(state.remaining_count(), remaining) << c.name;
  }
}

TEST(GameState, WithoutLivesOnlyThePoolEndsTheGame) {
  GameState state = started("zor", false);
  // Far more losses than the 3 lives of the level: lose_life must keep returning false and leave
  // the count alone.
  for (int round = 0; round < 20; ++round) EXPECT_FALSE(state.lose_life());
  // The body runs before the first draw because started() has already put a card on show.
  do {
    EXPECT_EQ(state.reveal_answer(), MoveOutcome::answer_given);
  } while (state.next_word());
  EXPECT_EQ(state.lives(), 3);
  EXPECT_TRUE(state.current_pool().empty());
}

TEST(GameState, BlankAndRightGuessesCostNothing) {
  GameState state = started("zor", true);
  // A no-break space counts as blank too. A blank guess is ignored, not wrong, so it costs no
  // life.
  for (const char* blank : {"", "   ", "\t\u00A0"}) {
    EXPECT_EQ(state.check_guess(blank), MoveOutcome::ignored);
  }
  EXPECT_EQ(state.check_guess(state.answer()), MoveOutcome::correct);
  EXPECT_EQ(state.lives(), 3);
}

TEST(GameState, GuessesAreFoldedTheTurkishWay) {
  struct Case {
    const char* level;
    const char* chain;
    const char* guess;
    MoveOutcome outcome;
  };
  const Case cases[] = {
      {"orta", "ıruq -> ıraq -> ırak", "IRAK", MoveOutcome::correct},
      {"orta", "ıruq -> ıraq -> ırak", "  ırak  ", MoveOutcome::correct},
      {"orta", "ıruq -> ıraq -> ırak", "irak", MoveOutcome::wrong},
      {"orta", "yincü -> yinci -> inci", "İNCİ", MoveOutcome::correct},
      {"orta", "yincü -> yinci -> inci", "INCI", MoveOutcome::wrong},
      {"zor", "qarlaġuç -> qarlangıç -> kırlangıç", "KIRLANGIÇ", MoveOutcome::correct},
      {"kolay", "yaġmura -> yaġmur -> yağmur", "yagmur", MoveOutcome::wrong},
      {"kolay", "yaġmura -> yaġmur -> yağmur", "yag\u0306mur", MoveOutcome::correct},
      {"kolay", "at -> atı -> at", "at", MoveOutcome::correct},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chain) + " / " + c.guess);
    // A new game for each case, so that lives lost to wrong guesses do not add up.
    GameState state = started(c.level, true);
    draw_until(state, c.chain);
    EXPECT_EQ(state.check_guess(c.guess), c.outcome);
  }
}

// Forms are hidden by place, not by spelling: the hint shows the second "taze" of three forms
// although it reads like the answer. A second hint on the same card is ignored and costs nothing,
// so the lives go from 10 to 9 and stay there.
TEST(GameState, HintShowsAllFormsButTheLastOnce) {
  GameState state = started("kolay", true);
  draw_until(state, "taz -> taze -> taze");
  EXPECT_TRUE(state.hint_offered());
  EXPECT_EQ(state.visible_steps(), (std::vector<std::string>{"taz"}));
  EXPECT_EQ(state.use_hint(), MoveOutcome::hint_given);
  EXPECT_EQ(state.lives(), 9);
  EXPECT_TRUE(state.hint_used());
  EXPECT_FALSE(state.hint_offered());
  EXPECT_EQ(state.visible_steps(), (std::vector<std::string>{"taz", "taze"}));
  EXPECT_EQ(state.use_hint(), MoveOutcome::ignored);
  EXPECT_EQ(state.lives(), 9);

  // The used hint belongs to the card, so the next draw clears it.
  ASSERT_TRUE(state.next_word());
  EXPECT_FALSE(state.hint_used());
}

// With the last form held back, the one form left is already visible, so a hint would have nothing
// to add.
TEST(GameState, TwoFormChainsOfferNoHint) {
  GameState state = started("kolay", true);
  draw_until(state, "erük -> erik");
  EXPECT_FALSE(state.hint_offered());
  EXPECT_EQ(state.visible_steps(), (std::vector<std::string>{"erük"}));
}

// The first game has lost one of its 3 lives and has a card drawn. The new one takes 10 lives from
// its level, even with lives off, and a full pool.
TEST(GameState, NewGameOverwritesTheLast) {
  GameState state = started("zor", true);
  state.check_guess("x");
  state.set_game_level("kolay");
  state.start_game(false);
  EXPECT_EQ(state.lives(), 10);
  EXPECT_FALSE(state.lives_enabled());
  EXPECT_EQ(state.current_pool().size(), EASY_LIST.size());
  ASSERT_TRUE(state.next_word());
  EXPECT_LE(state.card_number(), EASY_LIST.size());
  // The card on show is no longer in the pool, so one draw leaves one chain fewer.
  EXPECT_EQ(state.current_pool().size(), EASY_LIST.size() - 1);
}

}  // namespace
}  // namespace dilizi
