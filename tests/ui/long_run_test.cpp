// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window over a long session: thousands of theme switches and changes
// of screen by mouse, with nothing left behind by the screens it destroys
// and nothing of a game lost on the way.

#include <QApplication>
#include <QTest>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

// Rounds of the tour below; each has 7 changes of screen, a wrong guess
// that draws the card again, and 8 theme switches. Fewer under the sanitizers, which run the window several
// times slower, so that both runs stay well within half a minute.
#ifdef DILIZI_LONG_RUN_ROUNDS
constexpr int ROUNDS = DILIZI_LONG_RUN_ROUNDS;
#else
constexpr int ROUNDS = 600;
#endif

const QString TYPED = QStringLiteral("yarım kalmış ĞÜŞ");

// What a theme switch must keep on the game screen, as the user sees it
// and as the game holds it.
struct Card {
  QString id;
  QString chain;
  QString lives;
  QString typed;
  std::size_t number;
  int lives_left;
  bool hint_used;
  bool hint_button;

  friend bool operator==(const Card&, const Card&) = default;
};

Card card_of(DiliziApp& app) {
  const GameScreen screen = game_screen(app);
  if (!screen.id || !screen.chain || !screen.lives || !screen.entry) return {};
  return {screen.id->text(),       screen.chain->text(),      screen.lives->text(), screen.entry->text(),
          app.game().card_number(), app.game().lives(),        app.game().hint_used(), screen.hint != nullptr};
}

// The widgets of the whole application, the window's and any left over.
qsizetype widget_count() { return QApplication::allWidgets().size(); }

// Qt Test prints a card that a comparison did not expect with this.
char* toString(const Card& card) {
  return qstrdup(qPrintable(QStringLiteral("%1 | %2 | %3 | \"%4\" | hint %5")
                                .arg(card.id, card.chain, card.lives, card.typed)
                                .arg(card.hint_used ? "used" : "not used")));
}

}  // namespace

class LongRunTest : public WindowTestCase {
  Q_OBJECT

 public:
  LongRunTest() : WindowTestCase(9090) {}

 private slots:
  void screensAndThemesOverAndOverLeaveNoWidgetBehindAndKeepTheGame();

 private:
  // Clicks the one button with `text` on the screen on show.
  bool click_button(const QString& text);
  // Presses the theme button and checks that the game screen, if on show,
  // came back as it was.
  bool switch_theme();
};

bool LongRunTest::click_button(const QString& text) {
  ColorButton* target = button(app_->container(), text);
  if (!target) {
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" on the screen").arg(text)), __FILE__, __LINE__);
    return false;
  }
  click(target);
  return true;
}

bool LongRunTest::switch_theme() {
  const bool dark = app_->dark_mode();
  const Card before = card_of(*app_);
  if (!click_button(app_->colors().mode_btn_text)) return false;
  if (app_->dark_mode() == dark) {
    QTest::qFail("the theme button did not switch the theme", __FILE__, __LINE__);
    return false;
  }
  const Card after = card_of(*app_);
  if (!QTest::qCompare(after, before, "after", "before", __FILE__, __LINE__)) return false;
  return QTest::qVerify(app_->saved_guess().isEmpty(), "saved_guess().isEmpty()", "", __FILE__, __LINE__);
}

void LongRunTest::screensAndThemesOverAndOverLeaveNoWidgetBehindAndKeepTheGame() {
  // Counted on the main screen in the light theme, where every round
  // begins and ends.
  const qsizetype widgets_at_start = widget_count();
  const qsizetype window_widgets_at_start = app_->findChildren<QWidget*>().size();

  for (int round = 0; round < ROUNDS; ++round) {
    QVERIFY(switch_theme());
    QVERIFY(click_button("Oyna"));
    QVERIFY(switch_theme());
    QVERIFY(click_button("Kolay"));
    QVERIFY(switch_theme());
    QVERIFY(click_button("Evet"));

    // A card with lives spent, the hint taken on every other round, and a
    // guess typed: all of it must come through two theme switches.
    QVERIFY(guess(*app_, "yanlış"));
    if (round % 2 && game_screen(*app_).hint) click(game_screen(*app_).hint);
    QVERIFY(app_->guess_entry());
    type_text(app_->guess_entry(), TYPED);
    const Card typed = card_of(*app_);
    QCOMPARE(typed.typed, TYPED);
    QVERIFY(switch_theme());
    QVERIFY(switch_theme());
    QCOMPARE(card_of(*app_), typed);

    QVERIFY(click_button("← Çıkış"));
    QVERIFY(switch_theme());
    QVERIFY(click_button("← Ana Ekran"));
    QVERIFY(click_button("Kaynakça"));
    QVERIFY(switch_theme());
    QVERIFY(click_button("← Geri"));
    QVERIFY(switch_theme());
    QCOMPARE(app_->dark_mode(), false);

    QCOMPARE(app_->findChildren<QWidget*>().size(), window_widgets_at_start);
    QCOMPARE(widget_count(), widgets_at_start);
  }
  // The wrong guesses, each answered by its dialog and nothing else.
  QCOMPARE(desktop_->take_dialogs().size(), ROUNDS);
}

DILIZI_TEST_MAIN(LongRunTest)
#include "long_run_test.moc"
