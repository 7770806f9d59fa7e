// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game played with the keyboard alone: every key goes to the widget
// that has the keyboard focus, or to the window when none has, as a real
// keyboard's keys do. No mouse event is sent.

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>


#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

using Kind = Dialog::Kind;

// One key, pressed and released where the keyboard's input goes.
void press_key(DiliziApp& app, QKeyCombination key) {
  // The focus is looked up afresh for every key, because the key before may have changed the
  // screen and with it the widget that holds the focus.
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused ? focused : &app, key.key(), key.keyboardModifiers());
  settle();
}

// An empty sequence presses nothing, which is how the rows that start on the main screen say so. A
// QKeySequence holds four keys at most, so a longer way has to be split over several calls.
void press_keys(DiliziApp& app, const QKeySequence& keys) {
  for (int i = 0; i < keys.count(); ++i) press_key(app, keys[i]);
}

// Types `text` into the entry that has the focus, then Return.
void type_guess(DiliziApp& app, const QString& text) {
  QWidget* focused = QApplication::focusWidget();
  // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
  // goes on to its next line.
  QVERIFY(focused && focused == app.guess_entry());
  type_text(focused, text);
  press_key(app, Qt::Key_Return);
}

// What screen_on_show() gives for a fresh hard game with lives: 51 cards left, 3 lives. The same
// 51 is where the loop over the whole pool starts below.
const QString GAME_ZOR_3 = QStringLiteral("game: Seviye: ZOR | Kalan: 51 | \u2764\uFE0F Can: 3");

// Dialog buttons in the order of one desktop, for as long as it lives, as
// Qt's theme of that desktop orders them: GNOME's and Xfce's put the
// affirmative button last, KDE's and Windows' first.
class ButtonOrder {
 public:
  explicit ButtonOrder(QDialogButtonBox::ButtonLayout layout) : previous_(QApplication::style()->name()) {
    QApplication::setStyle(new Style(layout, QStyleFactory::create(previous_)));
  }
  ~ButtonOrder() { QApplication::setStyle(previous_); }
  ButtonOrder(const ButtonOrder&) = delete;
  ButtonOrder& operator=(const ButtonOrder&) = delete;

 private:
  class Style final : public QProxyStyle {
   public:
    Style(QDialogButtonBox::ButtonLayout layout, QStyle* base) : QProxyStyle(base), layout_(layout) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
      return hint == SH_DialogButtonLayout ? layout_ : QProxyStyle::styleHint(hint, option, widget, data);
    }

   private:
    QDialogButtonBox::ButtonLayout layout_;
  };

  QString previous_;
};

}  // namespace

class KeyboardFlowTest : public WindowTestCase {
  Q_OBJECT

 public:
  // Qt reports a focus widget only in the active window. Without it press_key() would send every
  // key to the window, and type_guess() would fail at its first check.
  KeyboardFlowTest() : WindowTestCase(1923, Activation::active) {}

 private slots:
  void eachScreenAnswersItsKeys_data();
  void eachScreenAnswersItsKeys();
  void themeKeyWorksOnEveryScreenAndKeepsIt_data();
  void themeKeyWorksOnEveryScreenAndKeepsIt();
  void wholeGamesWithEveryOutcomeByKeyboardAlone();
  void keysUnderAScreenReadersModifierAreItsOwn_data();
  void keysUnderAScreenReadersModifierAreItsOwn();
  void returnOnTheQuestionShowsTheAnswerInEveryButtonOrder_data();
  void returnOnTheQuestionShowsTheAnswerInEveryButtonOrder();
};

// Each row goes from the main screen along `way_there`, presses the one `key`, and names the
// screen that must then be on show. The values of a row must follow the columns in order and type.
void KeyboardFlowTest::eachScreenAnswersItsKeys_data() {
  QTest::addColumn<QKeySequence>("way_there");
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<QString>("expected");

  const QKeySequence to_levels(Qt::Key_Return);
  QTest::newRow("main: Return plays") << QKeySequence() << QKeySequence(Qt::Key_Return) << "levels";
  // Keypad Enter is a screen reader's own key ("where am I").
  QTest::newRow("main: keypad Enter is left alone")
      << QKeySequence() << QKeySequence(Qt::KeypadModifier | Qt::Key_Enter) << "main";
  // Letters change their meaning with the screen: O plays here but picks the medium level on the
  // next screen, and K opens the references here but picks the easy level there. Both meanings
  // have a row.
  QTest::newRow("main: O plays") << QKeySequence() << QKeySequence(Qt::Key_O) << "levels";
  QTest::newRow("main: K opens the references") << QKeySequence() << QKeySequence(Qt::Key_K) << "references";
  QTest::newRow("main: Escape does nothing") << QKeySequence() << QKeySequence(Qt::Key_Escape) << "main";
  QTest::newRow("main: a level's key does nothing") << QKeySequence() << QKeySequence(Qt::Key_1) << "main";
  QTest::newRow("levels: Escape goes back") << to_levels << QKeySequence(Qt::Key_Escape) << "main";
  QTest::newRow("levels: Alt+Left goes back") << to_levels << QKeySequence(Qt::ALT | Qt::Key_Left) << "main";
  QTest::newRow("levels: 1 is easy") << to_levels << QKeySequence(Qt::Key_1) << "lives: kolay";
  QTest::newRow("levels: K is easy") << to_levels << QKeySequence(Qt::Key_K) << "lives: kolay";
  QTest::newRow("levels: 2 is medium") << to_levels << QKeySequence(Qt::Key_2) << "lives: orta";
  QTest::newRow("levels: O is medium") << to_levels << QKeySequence(Qt::Key_O) << "lives: orta";
  QTest::newRow("levels: 3 is hard") << to_levels << QKeySequence(Qt::Key_3) << "lives: zor";
  QTest::newRow("levels: Z is hard") << to_levels << QKeySequence(Qt::Key_Z) << "lives: zor";
  const QKeySequence to_lives(Qt::Key_Return, Qt::Key_3);
  QTest::newRow("lives: E counts them") << to_lives << QKeySequence(Qt::Key_E) << GAME_ZOR_3;
  QTest::newRow("lives: H does not")
      << to_lives << QKeySequence(Qt::Key_H) << "game: Seviye: ZOR | Kalan: 51 | \u2764\uFE0F Can: Sınırsız";
  QTest::newRow("lives: Escape has no way back") << to_lives << QKeySequence(Qt::Key_Escape) << "lives: zor";
  const QKeySequence to_game(Qt::Key_Return, Qt::Key_3, Qt::Key_E);
  // Here the guess entry has the focus, so Escape reaches the entry first and not the window.
  QTest::newRow("game: Escape does not end the game") << to_game << QKeySequence(Qt::Key_Escape) << GAME_ZOR_3;
  QTest::newRow("game: Alt+Left leaves it") << to_game << QKeySequence(Qt::ALT | Qt::Key_Left) << "levels";
  QTest::newRow("references: Escape goes back") << QKeySequence(Qt::Key_K) << QKeySequence(Qt::Key_Escape) << "main";
  QTest::newRow("references: Alt+Left goes back")
      << QKeySequence(Qt::Key_K) << QKeySequence(Qt::ALT | Qt::Key_Left) << "main";
}

void KeyboardFlowTest::eachScreenAnswersItsKeys() {
  QFETCH(QKeySequence, way_there);
  QFETCH(QKeySequence, key);
  QFETCH(QString, expected);
  press_keys(*app_, way_there);
  press_key(*app_, key[0]);
  QCOMPARE(screen_on_show(*app_), expected);
  QCOMPARE(desktop_->dialogs(), QList<Dialog>());
}

void KeyboardFlowTest::themeKeyWorksOnEveryScreenAndKeepsIt_data() {
  QTest::addColumn<QKeySequence>("way_there");
  QTest::newRow("main") << QKeySequence();
  QTest::newRow("levels") << QKeySequence(Qt::Key_Return);
  QTest::newRow("lives") << QKeySequence(Qt::Key_Return, Qt::Key_2);
  QTest::newRow("game") << QKeySequence(Qt::Key_Return, Qt::Key_2, Qt::Key_E);
  QTest::newRow("references") << QKeySequence(Qt::Key_K);
}

void KeyboardFlowTest::themeKeyWorksOnEveryScreenAndKeepsIt() {
  QFETCH(QKeySequence, way_there);
  DiliziApp& app = *app_;
  press_keys(app, way_there);
  // On the game screen this text includes the level, the cards left and the lives, so comparing it
  // after each switch also shows that the game was not started again.
  const QString screen = screen_on_show(app);
  const QKeyCombination theme_key(Qt::CTRL | Qt::Key_T);
  press_key(app, theme_key);
  // Dark is expected after the first press and light after the second, so the test relies on the
  // window starting in the light theme.
  QVERIFY(app.dark_mode());
  QCOMPARE(screen_on_show(app), screen);
  press_key(app, theme_key);
  QVERIFY(!app.dark_mode());
  QCOMPARE(screen_on_show(app), screen);
}

void KeyboardFlowTest::wholeGamesWithEveryOutcomeByKeyboardAlone() {
  DiliziApp& app = *app_;
  GameState& game = app.game();
  const auto answer = [&] { return from_utf8(game.answer()); };

  // A game with lives: a right guess, the hint, a wrong guess, a question
  // answered no, and giving up on the last life.
  press_keys(app, QKeySequence(Qt::Key_Return, Qt::Key_3, Qt::Key_E));
  QCOMPARE(screen_on_show(app), GAME_ZOR_3);
  QString first_answer = answer();
  type_guess(app, first_answer);
  QCOMPARE(desktop_->take_dialogs(),
           QList<Dialog>{Dialog({Kind::information, "Tebrikler!", "Doğru bildin! Kelime: " + first_answer})});
  QVERIFY(advance_to_card_offering_hint(app));
  desktop_->take_dialogs();
  const int card = game.card_number();
  press_key(app, QKeyCombination(Qt::CTRL | Qt::Key_I));
  QVERIFY(game.hint_used());
  QCOMPARE(game.lives(), 2);
  QCOMPARE(game_screen(app).hint, nullptr);

  // Keys that are shortcuts elsewhere are only letters here.
  type_text(app.guess_entry(), QStringLiteral("k1o2ezh"));
  press_key(app, Qt::Key_Escape);
  QCOMPARE(game.card_number(), card);
  QCOMPARE(app.guess_entry()->text(), QStringLiteral("k1o2ezh"));
  press_key(app, Qt::Key_Return);
  QCOMPARE(desktop_->take_dialogs(), QList<Dialog>{Dialog({Kind::error, "Yanlış", "Yanlış tahmin! Kalan can: 1"})});

  desktop_->answer_yes_no(false);
  press_key(app, QKeyCombination(Qt::CTRL | Qt::Key_G));
  QCOMPARE(game.lives(), 1);
  desktop_->answer_yes_no(true);
  const QString given_up = answer();
  press_key(app, QKeyCombination(Qt::CTRL | Qt::Key_G));
  const Dialog question{Kind::question, "Emin misin?", "Cevabı görmek istediğinizden emin misiniz?"};
  QCOMPARE(desktop_->take_dialogs(),
           (QList<Dialog>{question, question,
                          {Kind::warning, "Oyun Bitti",
                           "Canlarınız bitti! Doğru cevap: " + given_up + "\nAna ekrana dönülüyor."}}));
  QCOMPARE(screen_on_show(app), QStringLiteral("main"));

  // A game without lives: giving up with an answer, a wrong guess, then
  // leaving it and starting afresh.
  press_keys(app, QKeySequence(Qt::Key_O, Qt::Key_Z, Qt::Key_H));
  desktop_->answer_yes_no(true);
  const QString revealed = answer();
  press_key(app, QKeyCombination(Qt::CTRL | Qt::Key_G));
  QCOMPARE(desktop_->take_dialogs(),
           (QList<Dialog>{question, {Kind::information, "Cevap", "Doğru Cevap: " + revealed}}));
  QCOMPARE(game.remaining_count(), std::size_t{50});
  type_guess(app, QStringLiteral("qqq"));
  QCOMPARE(desktop_->take_dialogs(), QList<Dialog>{Dialog({Kind::error, "Yanlış", "Yanlış tahmin, tekrar dene!"})});
  QCOMPARE(app.guess_entry()->text(), QString());
  press_key(app, QKeyCombination(Qt::ALT | Qt::Key_Left));
  QCOMPARE(screen_on_show(app), QStringLiteral("levels"));

  // Every card of the level, to the end of its pool, and back to the main
  // screen, from which another game starts.
  press_keys(app, QKeySequence(Qt::Key_3, Qt::Key_H));
  for (int remaining = 51; remaining >= 1; --remaining) {
    QCOMPARE(game.remaining_count(), std::size_t(remaining));
    type_guess(app, answer());
  }
  const QList<Dialog> dialogs = desktop_->take_dialogs();
  QCOMPARE(dialogs.size(), 52);
  QCOMPARE(dialogs.last(), Dialog({Kind::information, "Tebrikler!", "Bu seviyedeki tüm kelimeleri tamamladınız!"}));
  QCOMPARE(screen_on_show(app), QStringLiteral("main"));
  press_keys(app, QKeySequence(Qt::Key_Return, Qt::Key_1, Qt::Key_E));
  QCOMPARE(screen_on_show(app), QStringLiteral("game: Seviye: KOLAY | Kalan: 99 | \u2764\uFE0F Can: 10"));
}

// `screen` must be on show before the chord and still after it; `after` is where the same key
// leads once it is pressed alone.
void KeyboardFlowTest::keysUnderAScreenReadersModifierAreItsOwn_data() {
  QTest::addColumn<QKeySequence>("way_there");
  QTest::addColumn<Qt::Key>("modifier");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("after");
  // Orca's desktop layout: Insert+H is its help, Insert+O... its own.
  QTest::newRow("Insert+O on the main screen") << QKeySequence() << Qt::Key_Insert << Qt::Key_O << "main" << "levels";
  QTest::newRow("Insert+H on the lives question")
      << QKeySequence(Qt::Key_Return, Qt::Key_3) << Qt::Key_Insert << Qt::Key_H << "lives: zor"
      << "game: Seviye: ZOR | Kalan: 51 | \u2764\uFE0F Can: Sınırsız";
  // Orca's laptop layout has Caps Lock for its modifier.
  QTest::newRow("Caps Lock+1 on the levels")
      << QKeySequence(Qt::Key_Return) << Qt::Key_CapsLock << Qt::Key_1 << "levels" << "lives: kolay";
}

// While the screen reader's modifier is down the keys are its commands; let
// go, they are the game's again.
void KeyboardFlowTest::keysUnderAScreenReadersModifierAreItsOwn() {
  QFETCH(QKeySequence, way_there);
  QFETCH(Qt::Key, modifier);
  QFETCH(Qt::Key, key);
  QFETCH(QString, screen);
  QFETCH(QString, after);
  press_keys(*app_, way_there);
  QCOMPARE(screen_on_show(*app_), screen);
  // Qt has no modifier flag for Insert or Caps Lock, so the modifier is sent as a key of its own.
  // It goes down first and comes up last, which keeps it held for the whole press of the other
  // key.
  send_timed_key(app_.get(), QEvent::KeyPress, modifier, next_input_time(1000));
  send_timed_key(app_.get(), QEvent::KeyPress, key, next_input_time(100));
  send_timed_key(app_.get(), QEvent::KeyRelease, key, next_input_time(80));
  send_timed_key(app_.get(), QEvent::KeyRelease, modifier, next_input_time(80));
  settle();
  QCOMPARE(screen_on_show(*app_), screen);
  // The same key alone must now act. This shows that the modifier held it back before, and that
  // its release was noticed.
  send_timed_key(app_.get(), QEvent::KeyPress, key, next_input_time(300));
  send_timed_key(app_.get(), QEvent::KeyRelease, key, next_input_time(80));
  settle();
  QCOMPARE(screen_on_show(*app_), after);
}

void KeyboardFlowTest::returnOnTheQuestionShowsTheAnswerInEveryButtonOrder_data() {
  QTest::addColumn<QDialogButtonBox::ButtonLayout>("layout");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<QStringList>("titles");
  const QStringList given_up{"Emin misin?", "Cevap"};
  const QStringList kept{"Emin misin?"};
  for (const auto& [layout, name] : {std::pair(QDialogButtonBox::GnomeLayout, "GNOME and Xfce"),
                                     std::pair(QDialogButtonBox::KdeLayout, "KDE"),
                                     std::pair(QDialogButtonBox::WinLayout, "Windows"),
                                     std::pair(QDialogButtonBox::MacLayout, "macOS")}) {
    QTest::addRow("%s, Return", name) << layout << Qt::Key_Return << given_up;
    QTest::addRow("%s, keypad Enter", name) << layout << Qt::Key_Enter << given_up;
    QTest::addRow("%s, Esc", name) << layout << Qt::Key_Escape << kept;
  }
}

// With Qt's own message boxes, whichever end of the row "Evet" stands at:
// Return and Enter say yes, Esc says no.
void KeyboardFlowTest::returnOnTheQuestionShowsTheAnswerInEveryButtonOrder() {
  QFETCH(QDialogButtonBox::ButtonLayout, layout);
  QFETCH(Qt::Key, key);
  QFETCH(QStringList, titles);
  const ButtonOrder order(layout);
  QtDesktop real_dialogs;
  DiliziApp app(real_dialogs, 1923);
  QVERIFY(show_and_expose(app));
  app.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&app));
  press_keys(app, QKeySequence(Qt::Key_Return, Qt::Key_3, Qt::Key_H));
  const std::size_t remaining = app.game().remaining_count();

  // Each box is answered from its own event loop, where the keyboard is:
  // the question with the key, then the answer's box, if it comes, with
  // Return.
  QStringList titles_seen;
  QTimer answering;
  answering.setInterval(10);
  connect(&answering, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    QWidget* focused = QApplication::focusWidget();
    if (!box || !focused || !box->isAncestorOf(focused)) return;
    titles_seen << box->windowTitle();
    QTest::keyClick(focused, titles_seen.size() == 1 ? key : Qt::Key_Return);
  });
  answering.start();
  press_key(app, QKeyCombination(Qt::CTRL | Qt::Key_G));

  QCOMPARE(titles_seen, titles);
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(app.game().remaining_count(), titles.size() == 2 ? remaining - 1 : remaining);
}

DILIZI_TEST_MAIN(KeyboardFlowTest)
#include "keyboard_flow_test.moc"
