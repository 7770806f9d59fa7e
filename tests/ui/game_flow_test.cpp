// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games played as a user plays them: clicks, typed guesses, Return,
// and the dialogs answered through the scripted desktop.

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>
#include <optional>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

using Kind = Dialog::Kind;

// Drives the window through its widgets and compares three things after each move: what the labels
// show, what the game holds and which dialogs came. A test opens a game, notes the card and its
// answer, makes a move and then looks at the screen anew through game_screen. Dialogs pile up in
// the scripted desktop until take_dialogs hands them over and empties the list, so a test calls it
// before a step whose dialogs it wants to see alone. A yes or no must be set before the click that
// asks for it.
const QString SEPARATOR = QStringLiteral("  \u2794  ");
const QString UNLIMITED = QStringLiteral("\u2764\uFE0F Can: Sınırsız");
const QString WRONG_GUESS = QStringLiteral("qqq");

QString lives_text(int lives) { return QStringLiteral("\u2764\uFE0F Can: %1").arg(lives); }

// The last form of the card's chain is the answer. Read it before the move: after a right guess or
// giving up, steps() belongs to another card.
QString answer_of(DiliziApp& app) { return from_utf8(app.game().steps().back()); }

// The one form that the chain label shows until a hint is taken.
QString first_form_of(DiliziApp& app) { return from_utf8(app.game().steps().front()); }

// Capitals as a Turkish keyboard types them: i → İ and ı → I.
QString turkish_capitals(const QString& text) {
  QString upper;
  for (const QChar c : text) {
    // QChar::toUpper knows no locale and would turn i into I, the capital of ı in Turkish. With
    // this branch "izin" becomes "İZİN".
    if (c == u'i') {
      upper += u'İ';
    } else if (c == u'ı') {
      upper += u'I';
    } else {
      upper += c.toUpper();
    }
  }
  return upper;
}

// Shared by the two last moves whose closing dialog names the answer, the wrong guess and giving
// up; the hint's dialog differs.
Dialog out_of_lives_with(const QString& answer) {
  return {Kind::warning, "Oyun Bitti", "Canlarınız bitti! Doğru cevap: " + answer + "\nAna ekrana dönülüyor."};
}

const Dialog ARE_YOU_SURE{Kind::question, "Emin misin?", "Cevabı görmek istediğinizden emin misiniz?"};
const Dialog POOL_DONE{Kind::information, "Tebrikler!", "Bu seviyedeki tüm kelimeleri tamamladınız!"};

// The missing entry alone would not do, since the level selection has none either; the title and
// the "Oyna" button settle it.
bool on_main_screen(const DiliziApp& app) {
  return app.title_label() && button(app.container(), "Oyna") && !app.guess_entry();
}

// What the player makes of the answer when typing it.
using Disguise = std::function<QString(const QString&)>;

// Makes the last move of a game with one life left and returns the dialogs
// it must bring; nothing when the move could not be made.
using LastMove = std::function<std::optional<QList<Dialog>>(DiliziApp&, ScriptedDesktop&, const QString& answer)>;

// QVERIFY returns without a value and cannot stand in a function that returns one, so a failed
// guess travels back as nullopt and the calling test fails on it.
std::optional<QList<Dialog>> last_wrong_guess(DiliziApp& app, ScriptedDesktop&, const QString& answer) {
  if (!guess(app, WRONG_GUESS)) return std::nullopt;
  return QList<Dialog>{out_of_lives_with(answer)};
}

// A hint costs a life, so with one left it ends the game. The card on show must offer a hint,
// which the row's first column asks the test to arrange.
std::optional<QList<Dialog>> last_hint(DiliziApp& app, ScriptedDesktop&, const QString&) {
  click(game_screen(app).hint);
  // The hint names no answer.
  return QList<Dialog>{{Kind::warning, "Oyun Bitti", "Canlarınız bitti! Ana ekrana dönülüyor."}};
}

// The question comes first, then the end of the game. The "Cevap" dialog, which shows the answer
// while lives remain, does not come here.
std::optional<QList<Dialog>> last_giving_up(DiliziApp& app, ScriptedDesktop& desktop, const QString& answer) {
  desktop.answer_yes_no(true);
  click(game_screen(app).show_answer);
  return QList<Dialog>{ARE_YOU_SURE, out_of_lives_with(answer)};
}

}  // namespace

// Lets the std::function types travel through the columns of the data tables and QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Disguise)
Q_DECLARE_METATYPE(LastMove)

class GameFlowTest : public WindowTestCase {
  Q_OBJECT

 public:
  GameFlowTest() : WindowTestCase(1923) {}

 private slots:
  void winningEveryCardOfTheHardLevel();
  void rightGuessIsFoldedButTheDialogShowsTheAnswerAsWritten_data();
  void rightGuessIsFoldedButTheDialogShowsTheAnswerAsWritten();
  void aPastedMebibyteIsJudgedWhole();
  void lastLifeEndsTheGame_data();
  void lastLifeEndsTheGame();
  void hintShowsAllButTheLastFormAndKeepsTheTypedText();
  void givingUpAsksFirst();
  void gameWithoutLivesNeverEnds();
  void blankGuessIsIgnored_data();
  void blankGuessIsIgnored();
  void exitLeadsToTheLevelSelectionAndANewGameStartsAfresh();
  void embeddedWindowPulsesItsTitleAndJudgesGuesses();
};

// Answers the whole pool right in one game. Each card is checked before it is answered, while the
// dialogs are gathered and compared in one go at the end.
void GameFlowTest::winningEveryCardOfTheHardLevel() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  // The title stood still from the moment the main screen was left.
  QVERIFY(!app.anim_job().isActive());
  const Pulse left_at = pulse_of(app);
  // Steps taken by the timer once the main screen is back, should the
  // machine be slow enough for 200 ms to pass before the check.
  int timer_steps = 0;
  connect(&app.anim_job(), &QTimer::timeout, &app, [&] { ++timer_steps; });

  // What the screen behind each dialog shows while the dialog is open.
  QStringList card_behind_dialog;
  // Runs while the dialog is open, so it sees the screen behind it. If that screen had already
  // gone, the id would be null and "no card" would show up in the comparison.
  desktop_->on_dialog = [&](const Dialog&) {
    const Label* id = game_screen(app).id;
    card_behind_dialog << (id ? id->text() : QStringLiteral("no card"));
  };

  QList<Dialog> expected_dialogs;
  QStringList cards;
  QSet<QString> distinct_cards;
  // The count includes the card on show: 51 before the first answer, 1 before the last.
  for (int remaining = 51; remaining >= 1; --remaining) {
    const GameScreen shown = game_screen(app);
    // Comes before the labels are read, so that a missing one fails with the number of the card.
    // 52 - remaining counts from 1: 51 left is card 1, 1 left is card 51.
    QVERIFY2(shown.info && shown.lives && shown.id && shown.chain && shown.entry,
             qPrintable(QStringLiteral("card %1").arg(52 - remaining)));
    QCOMPARE(shown.info->text(), QStringLiteral("Seviye: ZOR | Kalan: %1").arg(remaining));
    QCOMPARE(shown.lives->text(), lives_text(3));
    // The position counts from 0 and the label from 1, so position 0 shows as "ID: #1".
    QCOMPARE(shown.id->text(), QStringLiteral("ID: #%1").arg(app.game().current_item()->position + 1));
    QCOMPARE(shown.chain->text(), first_form_of(app) + SEPARATOR + "?");
    QCOMPARE(shown.entry->text(), QString());
    cards << shown.id->text();
    distinct_cards << shown.id->text();

    const QString answer = answer_of(app);
    expected_dialogs << Dialog{Kind::information, "Tebrikler!", "Doğru bildin! Kelime: " + answer};
    type_text(shown.entry, answer);
    // Takes turns between Return and the button, so both ways of guessing are used; the first and
    // the last card, at 51 and 1, go by the button.
    if (remaining % 2 == 0) {
      press_return(shown.entry);
    } else {
      click(shown.submit);
    }
  }
  // The last right answer brings its own dialog and then this one, 52 in all.
  expected_dialogs << POOL_DONE;
  QCOMPARE(desktop_->dialogs(), expected_dialogs);
  // The set drops duplicates, so 51 entries mean that no card came twice.
  QCOMPARE(distinct_cards.size(), 51);
  // Each dialog came while its card was still on show; so did the last one.
  cards << cards.constLast();
  QCOMPARE(card_behind_dialog, cards);

  QVERIFY(on_main_screen(app));
  QCOMPARE(app.game().lives(), 3);
  // The title goes on where it stopped, with one step at once.
  QVERIFY(app.anim_job().isActive());
  QCOMPARE(pulse_of(app), pulse_after(left_at, 1 + timer_steps));
}

void GameFlowTest::rightGuessIsFoldedButTheDialogShowsTheAnswerAsWritten_data() {
  QTest::addColumn<Disguise>("disguise");
  QTest::newRow("Turkish capitals") << Disguise(turkish_capitals);
  QTest::newRow("blanks around it") << Disguise([](const QString& answer) { return "  " + answer + " "; });
  QTest::newRow("capitals and blanks") << Disguise([](const QString& answer) {
    return "  " + turkish_capitals(answer) + " ";
  });
}

void GameFlowTest::rightGuessIsFoldedButTheDialogShowsTheAnswerAsWritten() {
  QFETCH(Disguise, disguise);
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Kolay", "Evet"));
  const auto first_card = app.game().current_item();
  const QString answer = answer_of(app);
  const QString typed = disguise(answer);
  // A disguise that left the answer as it was would prove nothing about folding.
  QVERIFY(typed != answer);

  QVERIFY(guess(app, typed));
  QCOMPARE(desktop_->dialogs(),
           (QList<Dialog>{{Kind::information, "Tebrikler!", "Doğru bildin! Kelime: " + answer}}));
  // The guess counted as right: the card has changed, one of the 99 is used up and all ten lives
  // are left.
  QVERIFY(app.game().current_item() != first_card);
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: KOLAY | Kalan: 98"));
  QCOMPARE(game_screen(app).lives->text(), lives_text(10));
}

// The entry used to keep only the first 32,767 characters of a paste, so
// that the answer after a long run of blanks was never judged.
void GameFlowTest::aPastedMebibyteIsJudgedWhole() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Kolay", "Evet"));
  const QString answer = answer_of(app);
  // Each side holds 524,288 blanks, so the answer starts far beyond character 32,767. An entry cut
  // there would hold blanks alone, which are ignored as a guess, and no dialog would come.
  const QString blanks(512 * 1024, QLatin1Char(' '));
  const QString pasted = blanks + answer + blanks;
  QApplication::clipboard()->setText(pasted);
  QLineEdit* entry = app.guess_entry();
  // Goes through the entry's own paste key, as a user's text would, and not through setText.
  QTest::keySequence(entry, QKeySequence::Paste);
  QCOMPARE(entry->text().size(), pasted.size());
  press_return(entry);
  QCOMPARE(desktop_->dialogs(),
           (QList<Dialog>{{Kind::information, "Tebrikler!", "Doğru bildin! Kelime: " + answer}}));
}

// Only the hint row needs a card that offers a hint; the others play on the first card dealt.
void GameFlowTest::lastLifeEndsTheGame_data() {
  QTest::addColumn<bool>("on_a_card_with_a_hint");
  QTest::addColumn<LastMove>("last_move");
  QTest::newRow("wrong guess") << false << LastMove(last_wrong_guess);
  QTest::newRow("hint") << true << LastMove(last_hint);
  QTest::newRow("giving up") << false << LastMove(last_giving_up);
}

// Two wrong guesses take the three lives down to one, then the row's move takes the last. However
// it is lost, the game must end on the main screen with nothing left over.
void GameFlowTest::lastLifeEndsTheGame() {
  QFETCH(bool, on_a_card_with_a_hint);
  QFETCH(LastMove, last_move);
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  if (on_a_card_with_a_hint) QVERIFY(advance_to_card_offering_hint(app));
  // The way to a card with a hint may bring dialogs of its own, which must not mix with those
  // compared below.
  desktop_->take_dialogs();
  const auto card = app.game().current_item();
  const QString answer = answer_of(app);
  const QString card_id = game_screen(app).id->text();

  // The lives left after each guess: from 3 to 2 by Return, then to 1 by the button.
  for (const int left : {2, 1}) {
    type_text(app.guess_entry(), WRONG_GUESS);
    if (left == 2) {
      press_return(app.guess_entry());
    } else {
      click(game_screen(app).submit);
    }
    QCOMPARE(desktop_->take_dialogs(),
             (QList<Dialog>{{Kind::error, "Yanlış", QStringLiteral("Yanlış tahmin! Kalan can: %1").arg(left)}}));
    const GameScreen shown = game_screen(app);
    QCOMPARE(app.game().current_item(), card);
    QCOMPARE(shown.id->text(), card_id);
    QCOMPARE(shown.lives->text(), lives_text(left));
    QCOMPARE(shown.entry->text(), QString());  // the wrong text does not come back
    if (on_a_card_with_a_hint) QVERIFY(shown.hint);
  }

  // The move is made here and returns the dialogs it should have brought; the next lines hold them
  // against those that came.
  const std::optional<QList<Dialog>> expected = last_move(app, *desktop_, answer);
  QVERIFY(expected);
  QCOMPARE(desktop_->take_dialogs(), *expected);
  QCOMPARE(app.game().lives(), 0);
  QVERIFY(on_main_screen(app));
  QVERIFY(app.anim_job().isActive());
  // The entry of the ended game is gone: a theme switch carries nothing.
  click(button(app.container(), "\U0001F319 Koyu Mod"));
  QCOMPARE(app.saved_guess(), QString());

  // Nothing of the lost game reaches the next one.
  QVERIFY(open_game(app, "Zor", "Evet"));
  QCOMPARE(game_screen(app).lives->text(), lives_text(3));
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: ZOR | Kalan: 51"));
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void GameFlowTest::hintShowsAllButTheLastFormAndKeepsTheTypedText() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Orta", "Evet"));
  QVERIFY(advance_to_card_offering_hint(app));
  desktop_->take_dialogs();
  const auto card = app.game().current_item();
  QCOMPARE(game_screen(app).chain->text(), first_form_of(app) + SEPARATOR + "?");

  type_text(app.guess_entry(), "ab");
  click(game_screen(app).hint);
  QCOMPARE(desktop_->dialogs().size(), 0);
  const GameScreen shown = game_screen(app);
  QStringList all_but_last;
  const auto& steps = app.game().steps();
  // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round on an empty
  // chain. Of three forms a, b, c it takes a and b.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) all_but_last << from_utf8(steps[i]);
  // With two forms the chain would read the same before and after the hint, so the comparison
  // below would show nothing.
  QVERIFY(all_but_last.size() >= 2);
  QCOMPARE(shown.chain->text(), all_but_last.join(SEPARATOR) + SEPARATOR + "?");
  // The hint can be taken once per card; giving up stays possible.
  QVERIFY(!shown.hint);
  QVERIFY(shown.show_answer);
  QCOMPARE(shown.entry->text(), QStringLiteral("ab"));
  QCOMPARE(app.saved_guess(), QString());
  QCOMPARE(shown.lives->text(), lives_text(4));
  QCOMPARE(app.game().current_item(), card);
}

void GameFlowTest::givingUpAsksFirst() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  const auto card = app.game().current_item();
  const QString answer = answer_of(app);
  type_text(app.guess_entry(), "ab");
  // A QPointer turns null when its widget is deleted, so the comparison below cannot be fooled by
  // a new entry at the same address.
  QPointer<QLineEdit> entry = app.guess_entry();

  desktop_->answer_yes_no(false);
  click(game_screen(app).show_answer);
  QCOMPARE(desktop_->take_dialogs(), QList<Dialog>{ARE_YOU_SURE});
  QCOMPARE(app.game().current_item(), card);
  QCOMPARE(app.game().lives(), 3);
  QCOMPARE(app.guess_entry(), entry.data());  // not even drawn again
  QCOMPARE(entry->text(), QStringLiteral("ab"));

  // The same question answered with yes: the answer is shown, a life goes from 3 to 2 and the card
  // leaves the pool, from 51 to 50.
  desktop_->answer_yes_no(true);
  click(game_screen(app).show_answer);
  QCOMPARE(desktop_->take_dialogs(),
           (QList<Dialog>{ARE_YOU_SURE, {Kind::information, "Cevap", "Doğru Cevap: " + answer}}));
  QVERIFY(app.game().current_item() != card);
  const GameScreen shown = game_screen(app);
  QCOMPARE(shown.info->text(), QStringLiteral("Seviye: ZOR | Kalan: 50"));
  QCOMPARE(shown.lives->text(), lives_text(2));
  QCOMPARE(shown.entry->text(), QString());
}

void GameFlowTest::gameWithoutLivesNeverEnds() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Hayır"));
  QCOMPARE(game_screen(app).lives->text(), UNLIMITED);
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: ZOR | Kalan: 51"));

  // Wrong guesses, more than any level has lives: the same screen, emptied.
  const auto card = app.game().current_item();
  // Both pointers turn null if the screen is drawn again, so the loop proves that a wrong guess
  // leaves the same widgets standing.
  QPointer<QLineEdit> entry = app.guess_entry();
  QPointer<Label> chain = game_screen(app).chain;
  for (int attempt = 0; attempt < 11; ++attempt) {
    type_text(entry, WRONG_GUESS);
    press_return(entry);
    QCOMPARE(desktop_->take_dialogs(), (QList<Dialog>{{Kind::error, "Yanlış", "Yanlış tahmin, tekrar dene!"}}));
    QVERIFY(entry);
    QCOMPARE(app.guess_entry(), entry.data());
    QVERIFY(chain);
    QCOMPARE(game_screen(app).chain, chain.data());
    QCOMPARE(entry->text(), QString());
    // The focus stays in the entry, so the player can type the next guess at once.
    QCOMPARE(app.focusWidget(), entry.data());
  }
  QCOMPARE(app.game().current_item(), card);
  QCOMPARE(game_screen(app).lives->text(), UNLIMITED);

  QVERIFY(advance_to_card_offering_hint(app));
  desktop_->take_dialogs();
  click(game_screen(app).hint);
  QCOMPARE(desktop_->dialogs().size(), 0);
  QCOMPARE(game_screen(app).lives->text(), UNLIMITED);

  const QString answer = answer_of(app);
  // Getting to a card with a hint may have used up others, so the size is taken here and not
  // assumed to be 51.
  const std::size_t remaining = app.game().current_pool().size();
  desktop_->answer_yes_no(true);
  click(game_screen(app).show_answer);
  QCOMPARE(desktop_->take_dialogs(),
           (QList<Dialog>{ARE_YOU_SURE, {Kind::information, "Cevap", "Doğru Cevap: " + answer}}));
  QCOMPARE(app.game().current_pool().size(), remaining - 1);
  QCOMPARE(game_screen(app).lives->text(), UNLIMITED);
  QVERIFY(!app.game().lives_enabled());
}

void GameFlowTest::blankGuessIsIgnored_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("by_button");
  QTest::newRow("empty, Return") << "" << false;
  QTest::newRow("empty, Tahmin Et") << "" << true;
  QTest::newRow("blanks, Return") << "   " << false;
  QTest::newRow("blanks, Tahmin Et") << "  " << true;
  // QChar counts U+00A0 as a space. A check for the ordinary blank alone would judge this text as
  // a wrong guess.
  QTest::newRow("no-break spaces, Return") << "\u00A0\u00A0" << false;
}

void GameFlowTest::blankGuessIsIgnored() {
  QFETCH(QString, typed);
  QFETCH(bool, by_button);
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  const auto card = app.game().current_item();
  QPointer<QLineEdit> entry = app.guess_entry();
  type_text(entry, typed);
  // Makes sure that the blanks reached the entry; otherwise the row would only repeat the empty
  // one.
  QCOMPARE(entry->text(), typed);

  // Three attempts match the three lives of "Zor": if blanks were judged as wrong guesses, the
  // game would be over by the end.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (by_button) {
      click(game_screen(app).submit);
    } else {
      press_return(entry);
    }
  }
  QCOMPARE(desktop_->dialogs().size(), 0);
  QVERIFY(entry);
  QCOMPARE(app.guess_entry(), entry.data());
  // The blanks stay where they are, while a wrong guess empties the entry.
  QCOMPARE(entry->text(), typed);
  QCOMPARE(app.game().current_item(), card);
  QCOMPARE(game_screen(app).lives->text(), lives_text(3));
}

void GameFlowTest::exitLeadsToTheLevelSelectionAndANewGameStartsAfresh() {
  DiliziApp& app = *app_;
  QVERIFY(open_game(app, "Zor", "Evet"));
  // One wrong and one right guess leave their mark on both lives and pool, so anything carried
  // into the next game would show.
  QVERIFY(guess(app, WRONG_GUESS));
  QVERIFY(guess(app, answer_of(app)));
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: ZOR | Kalan: 50"));
  desktop_->take_dialogs();

  click(game_screen(app).back);
  QCOMPARE(desktop_->dialogs().size(), 0);  // no question first
  QVERIFY(label(app.container(), QStringLiteral("Zorluk Seviyesi Seçin")));
  QVERIFY(!app.guess_entry());
  // The title pulses on the main screen and rests here, as it does during a game.
  QVERIFY(!app.anim_job().isActive());

  click(button(app.container(), "Kolay"));
  click(button(app.container(), "Evet"));
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: KOLAY | Kalan: 99"));
  QCOMPARE(game_screen(app).lives->text(), lives_text(10));

  // Leaves again, this time to change the choice of lives as well: the ten of the last game must
  // not outlast "Hayır".
  click(game_screen(app).back);
  click(button(app.container(), "Orta"));
  click(button(app.container(), "Hayır"));
  QCOMPARE(game_screen(app).info->text(), QStringLiteral("Seviye: ORTA | Kalan: 107"));
  QCOMPARE(game_screen(app).lives->text(), UNLIMITED);
  QCOMPARE(desktop_->dialogs().size(), 0);
}

void GameFlowTest::embeddedWindowPulsesItsTitleAndJudgesGuesses() {
  // The window class takes a parent widget; inside one it must behave as
  // on its own: its title and entry are found among the widgets of its own
  // container, whatever top-level window holds it.
  QWidget outer;
  outer.resize(900, 520);
  ScriptedDesktop desktop;
  auto* embedded = new DiliziApp(desktop, 5, &outer);
  QVERIFY(show_and_expose(outer));
  move_pointer_away(&outer);
  QVERIFY(embedded->anim_job().isActive());

  QVERIFY(open_game(*embedded, "Zor", "Evet"));
  // The search starts at the window's own container and goes through all levels below it; exactly
  // one entry may turn up.
  const QList<QLineEdit*> entries = embedded->container()->findChildren<QLineEdit*>();
  QCOMPARE(entries.size(), 1);
  type_text(entries[0], WRONG_GUESS);
  press_return(entries[0]);
  // This window was given a desktop of its own, so its dialogs are read there and not from
  // desktop_. One wrong guess takes the three lives to 2.
  QCOMPARE(desktop.dialogs(), (QList<Dialog>{{Kind::error, "Yanlış", "Yanlış tahmin! Kalan can: 2"}}));
}

DILIZI_TEST_MAIN(GameFlowTest)
#include "game_flow_test.moc"
