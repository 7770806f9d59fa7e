// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GameState driven by a random sequence of every operation, with guesses
// that are right (as written, in Turkish capitals, decomposed, padded with
// blanks), wrong, blank or arbitrary bytes. A shadow model of the rules is
// checked after every step: the lives and their bounds, the pool and the
// card on show, card numbers and the remaining count, every card drawn
// once, and the steps visible before and after the hint.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_folding.h"
#include "fuzz_check.h"
#include "game_state.h"
#include "unicode_text.h"
#include "word_pools.h"

namespace {

using dilizi::GameState;
using dilizi::MoveOutcome;

// The fuzzer's bytes, read one decision at a time; zeros once used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  // Reading past the end gives 0 and moves nothing, so an operation cut off by the end of the
  // input still gets its operands.
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  // The first byte read ends up highest: an input of the single byte 0x01 gives
  // 0x0100000000000000, the seven missing ones counting as zeros.
  std::uint64_t next_u64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 8) | next();
    return value;
  }
  // Up to 15 bytes, with no regard to UTF-8. The text ends with the input instead of being padded
  // with zeros.
  std::string next_text() {
    const std::size_t length = next() % 16;
    std::string text;
    for (std::size_t i = 0; i < length && !empty(); ++i) text.push_back(static_cast<char>(next()));
    return text;
  }

 private:
  // Borrowed from the caller, so the input must outlive this reader.
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A Turkish answer typed otherwise: in capitals (i -> İ, ı -> I), with ç ğ ö
// ş ü and İ as a base letter and a combining mark, or both.
std::string retyped(std::string_view answer, bool capitals, bool decomposed) {
  struct Letter {
    char32_t small, capital;
    char32_t base, mark;  // the decomposition of the small letter
  };
  // i and ı are listed although they have no mark, because the ASCII rule below would turn i into
  // I, which folds to ı. A mark of 0 means that the small letter has no decomposition.
  constexpr Letter turkish[] = {{U'ç', U'Ç', U'c', 0x0327}, {U'ğ', U'Ğ', U'g', 0x0306}, {U'ö', U'Ö', U'o', 0x0308},
                                {U'ş', U'Ş', U's', 0x0327}, {U'ü', U'Ü', U'u', 0x0308}, {U'i', U'İ', U'i', 0},
                                {U'ı', U'I', U'ı', 0}};
  const auto code_points = check::strict_utf8(answer);
  FUZZ_CHECK(code_points.has_value());
  std::u32string out;
  for (const char32_t c : *code_points) {
    const Letter* letter = nullptr;
    for (const Letter& l : turkish) {
      if (l.small == c) letter = &l;
    }
    if (letter == nullptr) {
      out += capitals && c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    } else if (decomposed && letter->mark != 0) {
      // Each base that has a mark is an ASCII letter, so the offset gives its capital. The mark
      // has to follow its base: ğ in capitals becomes G, U+0306.
      out += capitals ? letter->base - U'a' + U'A' : letter->base;
      out += letter->mark;
    } else if (decomposed && capitals && letter->small == U'i') {
      out += U"I\u0307";
    } else {
      out += capitals ? letter->capital : letter->small;
    }
  }
  return dilizi::unicode::encode_utf8(out);
}

std::string blanks(Bytes& bytes) {
  constexpr std::string_view kinds[] = {" ", "\t", "\n", "\u00A0", "\u3000", "\u2003", "\x1F", "\u0085"};
  std::string out;
  // None, one or two blanks, from kinds that take one, two or three bytes in UTF-8.
  for (std::size_t n = bytes.next() % 3; n > 0; --n) out += kinds[bytes.next() % std::size(kinds)];
  return out;
}

struct LevelRule {
  int lives;
  // A pointer, so that a Shadow can exist before any level is chosen and take a new rule at each
  // start.
  const std::vector<std::string>* pool;
};

// States the rule afresh instead of asking GameState. An unset level equals no string, so it falls
// through to the hard level, as "Kolay" and "" do.
LevelRule rule_for(const std::optional<std::string>& level) {
  if (level == "kolay") return {10, &dilizi::EASY_LIST};
  if (level == "orta") return {5, &dilizi::MEDIUM_LIST};
  return {3, &dilizi::HARD_LIST};
}

// What the rules say the game should look like.
struct Shadow {
  std::optional<std::string> level;
  bool started = false;
  LevelRule rule{};
  bool lives_enabled = true;
  int lives = 0;
  // Indexed by position in the level's pool; drawn_count is the number of entries set.
  std::vector<bool> drawn;
  std::size_t drawn_count = 0;
  bool card_on_show = false;
  bool card_finished = false;  // correct or answer_given: next_word comes next
  bool out_of_lives = false;
  bool hint_used = false;
  std::optional<std::size_t> position;

  // GameState does not refuse a move on a finished card or after the last life, so the driver asks
  // here before each one.
  bool may_move() const { return card_on_show && !card_finished && !out_of_lives; }

  // A life is taken when lives count; true when none is left.
  bool lose_life() {
    if (!lives_enabled) return false;
    --lives;
    // From 3 lives, the third loss reaches 0 and ends the game. Only start clears the flag again.
    out_of_lives = lives <= 0;
    return out_of_lives;
  }
};

void check_state(const GameState& game, const Shadow& shadow) {
  // Before the first start there is no rule, and its pool pointer is null.
  if (!shadow.started) return;
  FUZZ_CHECK(game.lives_enabled() == shadow.lives_enabled);
  FUZZ_CHECK(game.lives() == shadow.lives);
  FUZZ_CHECK(game.lives() <= shadow.rule.lives);
  FUZZ_CHECK(game.lives() >= (shadow.out_of_lives ? 0 : 1));
  if (!shadow.lives_enabled) FUZZ_CHECK(game.lives() == shadow.rule.lives);

  const auto& pool = *shadow.rule.pool;
  const auto& remaining = game.current_pool();
  // Also shows that next_word passed over no chain, since that would shrink the pool without a
  // draw being counted.
  FUZZ_CHECK(remaining.size() == pool.size() - shadow.drawn_count);
  std::vector<bool> in_pool(pool.size());
  for (const auto& item : remaining) {
    FUZZ_CHECK(item.position < pool.size() && item.chain == pool[item.position]);
    // Distinct, undrawn and, by the size above, the right number: the pool holds exactly the cards
    // not yet drawn.
    FUZZ_CHECK(!shadow.drawn[item.position] && !in_pool[item.position]);
    in_pool[item.position] = true;
  }
  if (!shadow.card_on_show) return;

  FUZZ_CHECK(game.current_item().has_value());
  const auto& item = *game.current_item();
  FUZZ_CHECK(item.position == shadow.position);
  FUZZ_CHECK(item.chain == pool[item.position] && !in_pool[item.position]);
  FUZZ_CHECK(game.card_number() == item.position + 1);
  FUZZ_CHECK(game.remaining_count() == remaining.size() + 1);
  FUZZ_CHECK(game.steps() == dilizi::parse_item(item.chain));
  FUZZ_CHECK(game.steps().size() >= 2);
  FUZZ_CHECK(game.answer() == game.steps().back());
  FUZZ_CHECK(game.target_word() == dilizi::tr_lower(game.answer()));

  FUZZ_CHECK(game.hint_used() == shadow.hint_used);
  // On a card of two steps, all but the last is the first alone, so a hint would show nothing new.
  FUZZ_CHECK(game.hint_offered() == (!shadow.hint_used && game.steps().size() > 2));
  const auto& steps = game.steps();
  // For steps a, b, c this is a before the hint and a, b after it.
  const std::vector<std::string> visible(steps.begin(), shadow.hint_used ? steps.end() - 1 : steps.begin() + 1);
  FUZZ_CHECK(game.visible_steps() == visible);
}

void start(GameState& game, Shadow& shadow, bool lives_enabled) {
  game.start_game(lives_enabled);
  shadow.started = true;
  // The level counts only from here: one set during a game leaves that game's lives and pool alone
  // until the next start.
  shadow.rule = rule_for(shadow.level);
  shadow.lives_enabled = lives_enabled;
  shadow.lives = shadow.rule.lives;
  shadow.drawn.assign(shadow.rule.pool->size(), false);
  shadow.drawn_count = 0;
  shadow.card_on_show = false;
  shadow.card_finished = false;
  shadow.out_of_lives = false;
}

void next_word(GameState& game, Shadow& shadow) {
  const bool drawn = game.next_word();
  FUZZ_CHECK(drawn == (shadow.drawn_count < shadow.drawn.size()));
  if (!drawn) {
    shadow.card_finished = true;  // the game is over; nothing changed
    return;
  }
  const std::size_t position = game.current_item()->position;
  // The bound is tested before the position is used as an index.
  FUZZ_CHECK(position < shadow.drawn.size() && !shadow.drawn[position]);
  shadow.drawn[position] = true;
  ++shadow.drawn_count;
  shadow.position = position;
  shadow.card_on_show = true;
  shadow.card_finished = false;
  shadow.hint_used = false;
}

// A move that costs a life when lives count.
MoveOutcome costly(Shadow& shadow, MoveOutcome otherwise) {
  // Changes the shadow, so it must run once for each move. With one life left, a wrong guess is
  // expected to answer out_of_lives, not wrong.
  return shadow.lose_life() ? MoveOutcome::out_of_lives : otherwise;
}

void guess(GameState& game, Shadow& shadow, Bytes& bytes) {
  const std::string& answer = game.answer();
  std::string typed;
  bool right = false;
  switch (bytes.next() % 5) {
    case 0: {
      // Bit 0 asks for capitals and bit 1 for decomposed letters, so 3 gives both.
      const std::uint8_t how = bytes.next();
      typed = blanks(bytes) + retyped(answer, how & 1, how & 2) + blanks(bytes);
      right = true;
      break;
    }
    case 1: typed = retyped(answer, bytes.next() & 1, false) + "x"; break;
    // The first step is a plausible wrong guess; should it equal the answer, the answer doubled
    // stands in.
    case 2: typed = game.steps().front() == answer ? answer + answer : game.steps().front(); break;
    case 3: typed = blanks(bytes); break;
    default: typed = bytes.next_text(); break;
  }
  const std::string folded = dilizi::tr_lower(typed);
  // Only the retyped answer is known to be right. The other guesses are judged by their folded
  // form, since arbitrary bytes could happen to match.
  FUZZ_CHECK(!right || folded == game.target_word());
  MoveOutcome expected;
  // Tested first, as a blank guess costs no life.
  if (folded.empty()) {
    expected = MoveOutcome::ignored;
  } else if (folded == game.target_word()) {
    expected = MoveOutcome::correct;
    shadow.card_finished = true;
  } else {
    expected = costly(shadow, MoveOutcome::wrong);
  }
  FUZZ_CHECK(game.check_guess(typed) == expected);
}

void use_hint(GameState& game, Shadow& shadow) {
  MoveOutcome expected = MoveOutcome::ignored;
  if (!shadow.hint_used) {
    shadow.hint_used = true;
    expected = costly(shadow, MoveOutcome::hint_given);
  }
  FUZZ_CHECK(game.use_hint() == expected);
}

void reveal_answer(GameState& game, Shadow& shadow) {
  const MoveOutcome expected = costly(shadow, MoveOutcome::answer_given);
  // When the reveal takes the last life the card stays unfinished, and out_of_lives alone bars
  // further moves.
  if (expected == MoveOutcome::answer_given) shadow.card_finished = true;
  FUZZ_CHECK(game.reveal_answer() == expected);
}

void lose_life(GameState& game, Shadow& shadow) {
  const bool expected = shadow.lose_life();
  FUZZ_CHECK(game.lose_life() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  // The first eight bytes fix the shuffle, so a saved input replays the same cards.
  GameState game(bytes.next_u64());
  Shadow shadow;
  constexpr std::string_view levels[] = {"kolay", "orta", "zor", "Kolay", ""};
  while (!bytes.empty()) {
    // Guesses get two of the eight values, as they have the most variants to cover.
    switch (bytes.next() % 8) {
      case 0: {
        const std::string level(levels[bytes.next() % std::size(levels)]);
        game.set_game_level(level);
        shadow.level = level;
        break;
      }
      case 1:
        // The window draws the first card straight after the start.
        start(game, shadow, bytes.next() & 1);
        next_word(game, shadow);
        break;
      case 2:
        // Once the pool is used up the last card stays finished, so further draws are tried and
        // must keep returning false.
        if (shadow.started && !shadow.out_of_lives && (shadow.card_finished || !shadow.card_on_show)) {
          next_word(game, shadow);
        }
        break;
      case 3:
      case 4:
        if (shadow.may_move()) guess(game, shadow, bytes);
        break;
      case 5:
        if (shadow.may_move()) use_hint(game, shadow);
        break;
      case 6:
        if (shadow.may_move()) reveal_answer(game, shadow);
        break;
      default:
        if (shadow.may_move()) lose_life(game, shadow);
        break;
    }
    // Runs even when the operation was not allowed and skipped.
    check_state(game, shadow);
  }
  return 0;
}
