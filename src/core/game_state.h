// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dilizi {

// A chain of a pool with its zero-based position there; the card number
// shown to the player is the position plus one.
struct PoolItem {
  std::size_t position;
  std::string chain;

  friend bool operator==(const PoolItem&, const PoolItem&) = default;
};

// The chains of each level's pool: the built-in pools unless told others.
struct LevelPools {
  const std::vector<std::string>* easy;
  const std::vector<std::string>* medium;
  const std::vector<std::string>* hard;

  static LevelPools built_in();
};

// What a move of the player on the card on show led to.
enum class MoveOutcome { ignored, correct, wrong, hint_given, answer_given, out_of_lives };

// The state and rules of one game. It never talks to the user: every
// operation answers with a plain value that the window turns into a dialog.
class GameState {
 public:
  GameState();  // seeded from std::random_device
  explicit GameState(std::uint64_t seed, LevelPools pools = LevelPools::built_in());

  const std::optional<std::string>& game_level() const { return game_level_; }
  void set_game_level(std::string level) { game_level_ = std::move(level); }
  bool lives_enabled() const { return lives_enabled_; }
  int lives() const { return lives_; }
  const std::vector<PoolItem>& current_pool() const { return current_pool_; }
  const std::optional<PoolItem>& current_item() const { return current_item_; }
  const std::vector<std::string>& steps() const { return steps_; }
  const std::string& target_word() const { return target_word_; }
  bool hint_used() const { return hint_used_; }

  // Sets the lives of the level and shuffles its pool; the caller draws the
  // first card with next_word straight away.
  void start_game(bool lives_enabled);
  // Draws the next card; false when the pool is used up, and the card on
  // show stays as it was. A chain of fewer than two forms, which leaves
  // nothing to show or nothing to ask, is passed over: no built-in chain is
  // one.
  bool next_word();
  // Takes a life when lives count; true when none is left.
  bool lose_life();
  MoveOutcome check_guess(std::string_view guess);
  MoveOutcome use_hint();
  MoveOutcome reveal_answer();

  // The last form as written, the one every message shows. Only while a
  // card is on show, once next_word has returned true: before that there is
  // no card to read, which debug builds assert.
  const std::string& answer() const;
  // Cards still to play, the one on show included.
  std::size_t remaining_count() const { return current_pool_.size() + 1; }
  // The card's place in its level's pool, from 1. Only while a card is on
  // show, as answer().
  std::size_t card_number() const;
  bool hint_offered() const { return !hint_used_ && steps_.size() > 2; }
  // The forms on the card: the first alone, or after a hint all but the last.
  std::vector<std::string> visible_steps() const;

 private:
  MoveOutcome outcome_of_lost_life(MoveOutcome otherwise);

  std::optional<std::string> game_level_;
  bool lives_enabled_ = true;
  int lives_ = 0;
  std::vector<PoolItem> current_pool_;
  std::optional<PoolItem> current_item_;
  std::vector<std::string> steps_;
  std::string target_word_;
  bool hint_used_ = false;
  std::mt19937_64 random_engine_;
  LevelPools pools_;
};

}  // namespace dilizi
