// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_state.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>

#include "answer_folding.h"
#include "word_pools.h"

namespace dilizi {

namespace {

struct LevelRule {
  int lives;
  // Refers to the caller's vector, which must outlive the rule; start_game copies the chains out
  // of it.
  const std::vector<std::string>& pool;
};

// "kolay" and "orta" by exact match; any other key, or none, plays the hard
// level.
LevelRule rule_for(const std::optional<std::string>& level, const LevelPools& pools) {
  if (level == "kolay") return {10, *pools.easy};
  if (level == "orta") return {5, *pools.medium};
  return {3, *pools.hard};
}

// The engine's whole state drawn from the system's entropy source, so that
// every game of every run is shuffled differently.
std::mt19937_64 freshly_seeded_engine() {
  std::random_device device;
  std::array<std::uint32_t, 16> entropy;
  // std::generate takes its generator by value and a random_device cannot be copied, hence the
  // std::ref.
  std::generate(entropy.begin(), entropy.end(), std::ref(device));
  std::seed_seq seed(entropy.begin(), entropy.end());
  return std::mt19937_64(seed);
}

}  // namespace

LevelPools LevelPools::built_in() { return {&EASY_LIST, &MEDIUM_LIST, &HARD_LIST}; }

GameState::GameState() : random_engine_(freshly_seeded_engine()), pools_(LevelPools::built_in()) {}

// Only the pointers in `pools` are kept, so the vectors must last as long as games are started
// from them.
GameState::GameState(std::uint64_t seed, LevelPools pools) : random_engine_(seed), pools_(pools) {}

void GameState::start_game(bool lives_enabled) {
  const LevelRule rule = rule_for(game_level_, pools_);
  lives_enabled_ = lives_enabled;
  lives_ = rule.lives;
  current_pool_.clear();
  current_pool_.reserve(rule.pool.size());
  for (std::size_t position = 0; position < rule.pool.size(); ++position) {
    // The position is stored before the shuffle, so card_number still gives the place in the
    // unshuffled pool.
    current_pool_.push_back({position, rule.pool[position]});
  }
  // The engine runs on from game to game, so a restart does not repeat the last order.
  std::shuffle(current_pool_.begin(), current_pool_.end(), random_engine_);
}

bool GameState::next_word() {
  while (!current_pool_.empty()) {
    PoolItem item = std::move(current_pool_.front());
    current_pool_.erase(current_pool_.begin());
    std::vector<std::string> steps = parse_item(item.chain);
    // Nothing on show has been touched yet, so running out of chains here leaves the old card
    // whole.
    if (steps.size() < 2) continue;
    current_item_ = std::move(item);
    steps_ = std::move(steps);
    // Folded once for each card; check_guess then folds only the guess.
    target_word_ = tr_lower(steps_.back());
    hint_used_ = false;
    return true;
  }
  return false;
}

bool GameState::lose_life() {
  if (!lives_enabled_) return false;
  --lives_;
  // With 3 lives the third call returns true. Nothing stops a further call from going below zero,
  // so the caller ends the game here.
  return lives_ <= 0;
}

MoveOutcome GameState::outcome_of_lost_life(MoveOutcome otherwise) {
  return lose_life() ? MoveOutcome::out_of_lives : otherwise;
}

MoveOutcome GameState::check_guess(std::string_view guess) {
  const std::string folded = tr_lower(guess);
  if (folded.empty()) return MoveOutcome::ignored;
  // The card stays on show after a right guess until the caller asks for next_word.
  if (folded == target_word_) return MoveOutcome::correct;
  return outcome_of_lost_life(MoveOutcome::wrong);
}

MoveOutcome GameState::use_hint() {
  if (hint_used_) return MoveOutcome::ignored;
  // Set before the life is taken, so visible_steps includes the hint even when it cost the last
  // life.
  hint_used_ = true;
  return outcome_of_lost_life(MoveOutcome::hint_given);
}

MoveOutcome GameState::reveal_answer() { return outcome_of_lost_life(MoveOutcome::answer_given); }

const std::string& GameState::answer() const {
  assert(current_item_ && "no card is on show before the first next_word");
  return steps_.back();
}

std::size_t GameState::card_number() const {
  assert(current_item_ && "no card is on show before the first next_word");
  return current_item_->position + 1;
}

std::vector<std::string> GameState::visible_steps() const {
  if (steps_.empty()) return {};
  // next_word stores no fewer than two steps, so both ends are valid: of a, b, c it shows a, or a,
  // b after the hint.
  const auto shown = hint_used_ ? steps_.end() - 1 : steps_.begin() + 1;
  return {steps_.begin(), shown};
}

}  // namespace dilizi
