// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "color_button.h"
#include "dilizi_app.h"
#include "accessibility.h"

namespace dilizi {

namespace {

// Leads from the main screen to a game in two steps: the player picks a level, then whether lives
// count. The chosen level is stored in game_ by ask_lives_option, and the answer to its question
// goes to start_game, which opens the first card. Each step is a screen of its own that can be
// built again after a theme switch.
struct LevelChoice {
  const char* level;
  const char* text;
  const char* background;
  Qt::Key digit;
  Qt::Key initial;
};

// The order here is the order of the buttons on the screen, and the digits follow it. The first
// text of a row is the key handed to the game, the second is what the player reads.
constexpr LevelChoice LEVEL_CHOICES[] = {
    {"kolay", "Kolay", "#4CAF50", Qt::Key_1, Qt::Key_K},
    {"orta", "Orta", "#FF9800", Qt::Key_2, Qt::Key_O},
    {"zor", "Zor", "#f44336", Qt::Key_3, Qt::Key_Z},
};

}  // namespace

void DiliziApp::show_difficulty_selection() {
  begin_screen([this] { show_difficulty_selection(); });

  add_back_to_main_screen(QStringLiteral("← Ana Ekran"));

  auto* lbl = new Label({.text = QStringLiteral("Zorluk Seviyesi Seçin"),
                         .font = helvetica(16, FontStyle::bold),
                         .background = palette_.bg_color,
                         .foreground = palette_.fg_color});
  stack().add(lbl, pack_margins(0, 15));

  for (const LevelChoice& choice : LEVEL_CHOICES) {
    const std::string level = choice.level;
    // Either key does what a click does: 1 or K picks "kolay". The action holds its own copy of
    // the level, as it runs long after the loop has ended.
    stack().add(screen_button(QString::fromUtf8(choice.text), QString::fromUtf8(choice.background),
                              [this, level] { ask_lives_option(level); }, {choice.digit, choice.initial},
                              {.width_chars = 14, .height_lines = 1}),
                pack_margins(0, 6));
  }
  hand_focus_to(lbl, lbl->text());
}

// Takes the level by value: begin_screen replaces the recorded function, and a reference into that
// function's captured copy could be left dangling.
void DiliziApp::ask_lives_option(std::string level) {
  // Set before the buttons exist, because start_game is told only about the lives. Building the
  // screen again sets the same level once more.
  game_.set_game_level(level);
  begin_screen([this, level] { ask_lives_option(level); });

  // Centred in the whole window, independent of the top bar above it.
  auto* frame = new Panel(palette_.card_bg, {2, Relief::groove}, Qt::Vertical);
  stack().add_centred(frame, QSize(400, 200));

  auto* lbl = new Label({.text = QStringLiteral("Canlar aktif olsun mu?"),
                         .font = helvetica(14, FontStyle::bold),
                         .background = palette_.card_bg,
                         .foreground = palette_.fg_color});
  frame->pack().add(lbl, {QMargins(0, 15, 0, 5)});
  // These numbers are plain text; the count in play is read from game_.lives(), so the two have to
  // be kept in step.
  auto* lbl_sub = new Label({.text = QStringLiteral("Kolay: 10 Can | Orta: 5 Can | Zor: 3 Can"),
                             .font = helvetica(10),
                             .background = palette_.card_bg,
                             .foreground = palette_.sub_fg});
  frame->pack().add(lbl_sub, {QMargins(0, 0, 0, 15)});

  auto* btn_frame = new Panel(palette_.card_bg, {}, Qt::Horizontal);
  frame->pack().add(btn_frame, {});
  // Capturing by reference is fine for this helper, which is used only within this call. The
  // action inside it is kept by the button, so it copies lives_enabled.
  const auto add_answer = [&](const QString& text, const QString& background, bool lives_enabled, Qt::Key key) {
    btn_frame->pack().add(
        screen_button(text, background, [this, lives_enabled] { start_game(lives_enabled); }, {key},
                      {.width_chars = 8}),
        pack_margins(10, 0));
  };
  add_answer(QStringLiteral("Evet"), QStringLiteral("#4CAF50"), true, Qt::Key_E);
  add_answer(QStringLiteral("Hayır"), QStringLiteral("#e74c3c"), false, Qt::Key_H);
  hand_focus_to(lbl, QStringLiteral("%1 %2").arg(lbl->text(), spoken_text(lbl_sub->text())));
}

}  // namespace dilizi
