// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>

#include "accessibility.h"
#include "color_button.h"
#include "dilizi_app.h"
#include "guess_entry.h"
#include "input_guard.h"
#include "keyboard.h"

namespace dilizi {

namespace {

// Plays a level from its first word to its end and draws the card for the current word. start_game
// resets the state, and next_word either moves to a new word or, when none is left, returns to the
// main screen. render_game_screen builds the widgets from game_, palette_ and saved_guess_ without
// making a move in the game. check_guess, on_hint_click and confirm_show_answer let game_ judge
// the move and turn its outcome into a dialog, a rebuilt card, the next word or the end.
const QString SEPARATOR = QStringLiteral("  ➔  ");

// A line edit's width for `characters` digits: its own frame and margins,
// which its size hint holds around 17 "x", plus the digits.
int width_in_characters(const QLineEdit& entry, int characters) {
  const QFontMetrics metrics = entry.fontMetrics();
  const int frame = entry.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
  // If "x" is 7 pixels wide, "0" is 8 and the hint is 129, the frame is 129 - 17 * 7 = 10, and 18
  // digits need 10 + 18 * 8 = 154.
  return frame + characters * metrics.horizontalAdvance(QLatin1Char('0'));
}

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

// The forms on show, oldest first.
QStringList visible_forms(const GameState& game) {
  QStringList forms;
  for (const std::string& form : game.visible_steps()) forms << from_utf8(form);
  return forms;
}

// The forms on the card and the question for the last one.
QString chain_display(const GameState& game) {
  // Two visible forms "a" and "b" read "a  ➔  b  ➔  ?": join puts the separator between forms
  // only, so the one before the question mark is added here.
  return visible_forms(game).join(SEPARATOR) + SEPARATOR + QStringLiteral("?");
}

QString lives_text(const GameState& game) {
  return game.lives_enabled() ? QStringLiteral("❤️ Can: %1").arg(game.lives()) : QStringLiteral("❤️ Can: Sınırsız");
}

// Reads the answer from game_, so it has to be called before next_word moves on to another word.
QString out_of_lives_with_answer(const GameState& game) {
  return QStringLiteral("Canlarınız bitti! Doğru cevap: %1\nAna ekrana dönülüyor.").arg(from_utf8(game.answer()));
}

}  // namespace

void DiliziApp::start_game(bool lives_enabled) {
  game_.start_game(lives_enabled);
  saved_guess_.clear();
  next_word();
}

void DiliziApp::next_word() {
  // False means that the level has no word left; the dialog comes first, and the main screen
  // replaces the finished card once it is closed.
  if (!game_.next_word()) {
    show_message(MessageKind::information, QStringLiteral("Tebrikler!"),
                 QStringLiteral("Bu seviyedeki tüm kelimeleri tamamladınız!"));
    show_main_screen();
    return;
  }
  // A guess kept for the previous word must not turn up in the entry of the new one.
  saved_guess_.clear();
  render_game_screen();
}

// The message is built by the caller while game_ still holds the lost word. The dialog is modal,
// so the card stays behind it until the player closes it.
void DiliziApp::game_over(const QString& message) {
  show_message(MessageKind::warning, QStringLiteral("Oyun Bitti"), message);
  show_main_screen();
}

// Runs for a new word, after a hint, after a wrong guess that cost a life, and when the recorded
// screen is built again. It may therefore run several times for one word and must not advance the
// game.
void DiliziApp::render_game_screen() {
  begin_screen([this] { render_game_screen(); });
  // Every key here has a modifier: letters and digits belong to the entry.
  const auto button = [](const QString& text, int points, const char* background, std::function<void()> action,
                         const QList<QKeySequence>& keys = {}) {
    return screen_button(text, QString::fromUtf8(background), std::move(action), keys, {.points = points});
  };
  const auto label = [](const QString& text, const QFont& font, const QString& background, const QString& foreground,
                        int wrap_length = 0) {
    return new Label(
        {.text = text, .font = font, .background = background, .foreground = foreground, .wrap_length = wrap_length});
  };

  auto* header = new Panel(palette_.bg_color, {}, Qt::Horizontal);
  stack().add(header, {QMargins(15, 2, 15, 2), Fill::x});
  header->pack().add(
      button(QStringLiteral("← Çıkış"), 9, "#e74c3c", [this] { show_difficulty_selection(); }, leave_game_keys()), {});
  // toUpper does not depend on the locale, so "zor" becomes "ZOR" on every system. A level that is
  // not set gives an empty text.
  const QString level = from_utf8(game_.game_level().value_or("")).toUpper();
  const QString lives = lives_text(game_);
  const QString chain = chain_display(game_);
  // Each arg call fills the lowest marker still open, so the level goes to %1 and the count to %2:
  // "Seviye: ZOR | Kalan: 12".
  header->pack().add(label(QStringLiteral("Seviye: %1 | Kalan: %2").arg(level).arg(game_.remaining_count()),
                           helvetica(10, FontStyle::bold), palette_.bg_color, palette_.fg_color),
                     pack_margins(10, 0));
  header->pack().add(label(lives, helvetica(10, FontStyle::bold), palette_.bg_color, palette_.fg_color),
                     {}, PackLayout::Side::right);

  auto* card = new Panel(palette_.card_bg, {2, Relief::groove}, Qt::Vertical);
  stack().add(card, {QMargins(30, 10, 30, 10), Fill::both, true});

  card->pack().add(label(QStringLiteral("ID: #%1").arg(game_.card_number()), helvetica(9), palette_.card_bg,
                         palette_.sub_fg),
                   {QMargins(10, 2, 10, 2), Fill::none, false, Qt::AlignRight});

  card->pack().add(label(QStringLiteral("Kelimenin evrim sürecini incele ve son halini tahmin et:"),
                         helvetica(11, FontStyle::bold), palette_.card_bg, palette_.fg_color),
                   pack_margins(0, 3));
  card->pack().add(label(chain, helvetica(13, FontStyle::bold), palette_.card_bg, palette_.fg_color, 700),
                   pack_margins(0, 8));

  auto* guess_row = new Panel(palette_.card_bg, {}, Qt::Horizontal);
  card->pack().add(guess_row, pack_margins(0, 5));
  auto* entry = new GuessEntry;
  // The description gets the same forms, level and counts as the labels. Without lives it gets
  // nullopt instead of a number that has no meaning in that mode.
  entry->describe_card(card_description(visible_forms(game_), game_.card_number(), level, game_.remaining_count(),
                                        game_.lives_enabled() ? std::optional(game_.lives()) : std::nullopt));
  entry->setFont(helvetica(11));
  entry->setAlignment(Qt::AlignCenter);
  QPalette entry_palette = entry->palette();
  entry_palette.setColor(QPalette::Base, colour(palette_.bg_color));
  entry_palette.setColor(QPalette::Text, colour(palette_.fg_color));
  entry->setPalette(entry_palette);
  // Has to follow setFont, because the width is measured in the entry's current font.
  entry->setFixedWidth(width_in_characters(*entry, 18));
  guess_row->pack().add(entry, pack_margins(4, 0));
  // check_guess and on_hint_click find the entry through this pointer, which turns null by itself
  // when the widget is deleted.
  guess_entry_ = entry;
  entry->take_focus(saved_guess_);
  // The carried text serves one rebuild only; left in place, it would come back the next time the
  // card is built.
  saved_guess_.clear();
  guess_row->pack().add(button(QStringLiteral("Tahmin Et"), 10, "#2980b9", [this] { check_guess(); }),
                        pack_margins(4, 0));
  // Return in the entry does the same as the "Tahmin Et" button, and goes through run_command just
  // as a ColorButton's click does.
  connect(entry, &QLineEdit::returnPressed, this, [this] { run_command([this] { check_guess(); }); });

  auto* action_row = new Panel(palette_.card_bg, {}, Qt::Horizontal);
  card->pack().add(action_row, pack_margins(0, 8));
  // The button exists only while the game offers a hint, so a card rebuilt after the offer has
  // ended has neither the button nor its Ctrl+I.
  if (game_.hint_offered()) {
    action_row->pack().add(
        button(QStringLiteral("💡 İpucu Al (Tüm Adımları Göster)"), 10, "#f39c12", [this] { on_hint_click(); },
               {QKeySequence(Qt::CTRL | Qt::Key_I)}),
        pack_margins(5, 0));
  }
  action_row->pack().add(button(QStringLiteral("❓ Cevabı Göster"), 10, "#e67e22", [this] { confirm_show_answer(); },
                                {QKeySequence(Qt::CTRL | Qt::Key_G)}),
                         pack_margins(5, 0));
}

void DiliziApp::check_guess() {
  QLineEdit* entry = guess_entry();
  // Without an entry on show there is nothing to judge, and no life can be lost.
  if (!entry) return;
  switch (game_.check_guess(entry->text().toStdString())) {
    case MoveOutcome::correct:
      // The answer is read for the dialog before next_word replaces the word.
      show_message(MessageKind::information, QStringLiteral("Tebrikler!"),
                   QStringLiteral("Doğru bildin! Kelime: %1").arg(from_utf8(game_.answer())));
      next_word();
      break;
    case MoveOutcome::out_of_lives:
      game_over(out_of_lives_with_answer(game_));
      break;
    case MoveOutcome::wrong:
      // With lives on, the whole card is rebuilt so that its label and its description show the
      // new count. Without lives nothing on the card has changed, so emptying the entry is enough.
      if (game_.lives_enabled()) {
        show_message(MessageKind::error, QStringLiteral("Yanlış"),
                     QStringLiteral("Yanlış tahmin! Kalan can: %1").arg(game_.lives()));
        render_game_screen();
      } else {
        show_message(MessageKind::error, QStringLiteral("Yanlış"), QStringLiteral("Yanlış tahmin, tekrar dene!"));
        // Looked up again: the entry is only certain to exist before the
        // dialog, which runs an event loop of its own.
        if (QLineEdit* same_entry = guess_entry()) {
          same_entry->clear();
          same_entry->setFocus();
        }
      }
      break;
    default:  // ignored: an empty or blank entry is not judged
      break;
  }
}

// A hint can cost the last life, which ends the game. Unlike the other two ways of losing, this
// message does not tell the answer.
void DiliziApp::on_hint_click() {
  switch (game_.use_hint()) {
    case MoveOutcome::out_of_lives:
      game_over(QStringLiteral("Canlarınız bitti! Ana ekrana dönülüyor."));
      break;
    case MoveOutcome::hint_given:
      // Has to come before the rebuild, which empties the container and the entry with it. A
      // player who had typed "ka" finds "ka" again beside the new steps.
      if (QLineEdit* entry = guess_entry()) saved_guess_ = entry->text();
      render_game_screen();
      break;
    default:
      break;
  }
}

void DiliziApp::confirm_show_answer() {
  if (!ask_yes_no(QStringLiteral("Emin misin?"), QStringLiteral("Cevabı görmek istediğinizden emin misiniz?"))) {
    return;
  }
  // The game is told only after the player has said yes, since revealing the answer may use up the
  // last life. With lives left, the answer is shown and the word is over.
  if (game_.reveal_answer() == MoveOutcome::out_of_lives) {
    game_over(out_of_lives_with_answer(game_));
    return;
  }
  show_message(MessageKind::information, QStringLiteral("Cevap"),
               QStringLiteral("Doğru Cevap: %1").arg(from_utf8(game_.answer())));
  next_word();
}

}  // namespace dilizi
