/*
 * Builds the two screens that come before a game: one picks the level, the next asks whether lives
 * are on. The level travels in a button's lambda to ask_lives_option, which stores it in game_,
 * and the answer goes on to start_game. Each method hands begin_screen a closure that calls the
 * same method with the same arguments, so its screen can be built again from nothing.
 */
#include "color_button.h"
#include "dilizi_app.h"

namespace dilizi {

namespace {

struct LevelChoice {
  const char* level;
  const char* text;
  const char* background;
};

// The order here is the order of the buttons from top to bottom. Only `level` goes on to the game;
// the other two fields dress the button.
constexpr LevelChoice LEVEL_CHOICES[] = {
    {"kolay", "Kolay", "#4CAF50"},
    {"orta", "Orta", "#FF9800"},
    {"zor", "Zor", "#f44336"},
};

}  // namespace

void DiliziApp::show_difficulty_selection() {
  begin_screen([this] { show_difficulty_selection(); });

  auto* top_frame = new Panel(palette_.bg_color, {}, Qt::Horizontal);
  stack().add(top_frame, {QMargins(15, 0, 15, 0), Fill::x});
  auto* btn_back = new ColorButton({.text = QStringLiteral("← Ana Ekran"),
                                    .font = helvetica(12, FontStyle::bold),
                                    .background = QStringLiteral("#e74c3c"),
                                    .foreground = QStringLiteral("white")},
                                   [this] { show_main_screen(); });
  top_frame->pack().add(btn_back, {});

  auto* lbl = new Label({.text = QStringLiteral("Zorluk Seviyesi Seçin"),
                         .font = helvetica(16, FontStyle::bold),
                         .background = palette_.bg_color,
                         .foreground = palette_.fg_color});
  stack().add(lbl, pack_margins(0, 15));

  for (const LevelChoice& choice : LEVEL_CHOICES) {
    // Captured by value below, so each button keeps its own level after the loop has moved on.
    const std::string level = choice.level;
    auto* button = new ColorButton({.text = QString::fromUtf8(choice.text),
                                    .font = helvetica(12, FontStyle::bold),
                                    .background = QString::fromUtf8(choice.background),
                                    .foreground = QStringLiteral("white"),
                                    .width_chars = 14,
                                    .height_lines = 1},
                                   [this, level] { ask_lives_option(level); });
    stack().add(button, pack_margins(0, 6));
  }
}

// `level` comes by value because the closure that passes it may belong to a button of the screen
// being replaced. A rebuild runs the whole method and stores the same level again.
void DiliziApp::ask_lives_option(std::string level) {
  game_.set_game_level(level);
  begin_screen([this, level] { ask_lives_option(level); });

  // Centred in the whole window, independent of the top bar above it.
  auto* frame = new Panel(palette_.card_bg, {2, Relief::groove}, Qt::Vertical);
  // The size is fixed, so the card does not grow with its contents: in an area of 1000 by 600 it
  // starts at 300, 200.
  stack().add_centred(frame, QSize(400, 200));

  auto* lbl = new Label({.text = QStringLiteral("Canlar aktif olsun mu?"),
                         .font = helvetica(14, FontStyle::bold),
                         .background = palette_.card_bg,
                         .foreground = palette_.fg_color});
  frame->pack().add(lbl, {QMargins(0, 15, 0, 5)});
  auto* lbl_sub = new Label({.text = QStringLiteral("Kolay: 10 Can | Orta: 5 Can | Zor: 3 Can"),
                             .font = helvetica(10),
                             .background = palette_.card_bg,
                             .foreground = palette_.sub_fg});
  frame->pack().add(lbl_sub, {QMargins(0, 0, 0, 15)});

  auto* btn_frame = new Panel(palette_.card_bg, {}, Qt::Horizontal);
  frame->pack().add(btn_frame, {});
  // Capturing by reference is enough here, as the helper is called only before this method
  // returns. The button's own lambda outlives it and so copies `lives_enabled`.
  const auto add_answer = [&](const QString& text, const QString& background, bool lives_enabled) {
    auto* button = new ColorButton({.text = text,
                                    .font = helvetica(12, FontStyle::bold),
                                    .background = background,
                                    .foreground = QStringLiteral("white"),
                                    .width_chars = 8},
                                   [this, lives_enabled] { start_game(lives_enabled); });
    btn_frame->pack().add(button, pack_margins(10, 0));
  };
  add_answer(QStringLiteral("Evet"), QStringLiteral("#4CAF50"), true);
  add_answer(QStringLiteral("Hayır"), QStringLiteral("#e74c3c"), false);
}

}  // namespace dilizi
