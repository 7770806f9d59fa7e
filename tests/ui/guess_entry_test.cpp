// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Turkish letters of the guess entry: the "Türkçe harfler" submenu of
// its context menu and Ctrl+1 ... Ctrl+7, on the game screen of a real
// window.

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>

#include "dilizi_app.h"
#include "guess_entry.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

// Drives the game's guess entry in a real window and checks two things: that Turkish letters get
// into its text, and where its characters and cursor are drawn. The letter tests reach the same
// letters through the context menu and through Ctrl with a digit, and a letter's place in the
// constants below decides both its menu position and its digit. The geometry tests compare
// character_rect with a slow reference that measures the text anew for each offset. Tests start on
// a game screen with the entry focused. They ask for the entry again after a theme switch, because
// the switch replaces the widget.
const QString KEYED_LETTERS = QStringLiteral("çğıİöşü");
// The capitals that have no key. İ is missing here because it is already among the keyed letters,
// so the two strings together give twelve menu items without a duplicate.
const QString OTHER_CAPITALS = QStringLiteral("ÇĞÖŞÜ");

// The "Türkçe harfler" submenu of `menu`; null when it is missing.
QMenu* letters_menu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->menu() && action->text() == QStringLiteral("Türkçe harfler")) return action->menu();
  }
  return nullptr;
}

// Dropping the separators makes index i of the result match character i of KEYED_LETTERS +
// OTHER_CAPITALS, which the tests rely on when they pick an item by number.
QList<QAction*> letter_items(QMenu& letters) {
  QList<QAction*> items;
  for (QAction* action : letters.actions()) {
    if (!action->isSeparator()) items << action;
  }
  return items;
}

// `widget` painted at `scale` device pixels per pixel.
QImage render_at(QWidget& widget, qreal scale) {
  // Rounded up so that a fractional size keeps its last partial pixel: 101 pixels at 1.5 give
  // 151.5, hence 152.
  QImage image(static_cast<int>(std::ceil(widget.width() * scale)), static_cast<int>(std::ceil(widget.height() * scale)),
               QImage::Format_RGB32);
  // Has to be set before rendering. With it the widget paints in its own coordinates, enlarged to
  // fill the image; without it, it would fill only a corner at scale 1.
  image.setDevicePixelRatio(scale);
  widget.render(&image);
  return image;
}

// How many pixels of `image` inside `area` (in device pixels) are `colour`.
int pixels_of(const QImage& image, const QColor& colour, const QRect& area) {
  int count = 0;
  // Clipped to the image, so that pixelColor is never asked for a point outside it. An area that
  // misses the image leaves an empty rectangle, and the count stays 0.
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    // Only exact matches add 1; a pixel blended by antialiasing does not count.
    for (int x = inside.left(); x <= inside.right(); ++x) count += image.pixelColor(x, y).rgb() == colour.rgb();
  }
  return count;
}

// Where the entry drew a character before its widths were kept: every
// beginning of the text measured afresh, as the definition of what
// character_rect answers.
QRect measured_afresh(const QLineEdit& entry, int offset) {
  // The displayed text, not text(): in password mode the widths are those of the mask characters.
  const QString shown = entry.displayText();
  // An offset equal to the length has no character either, so it gives the same null rectangle as
  // a negative one.
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetricsF metrics(entry.font());
  const QRect cursor = entry.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // Works back from the cursor to where the text begins, which takes in scrolling, margins and
  // alignment at once. The query's rectangle starts 5 pixels left of the cursor. With its x at 40
  // and 22.6 pixels of text before the cursor, the text begins at 45 - 23 = 22.
  const qreal start = cursor.x() + 5 - qRound(metrics.horizontalAdvance(shown.left(entry.cursorPosition())));
  const qreal x = start + metrics.horizontalAdvance(shown.left(offset));
  // Grows outwards to whole pixels: a character from 22.4 to 29.7 gives x 22 and width 8. The
  // character is one UTF-16 unit, so each half of a surrogate pair is measured by itself.
  return QRectF(x, cursor.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height()).toAlignedRect();
}

// Compares character_rect with the definition at `offsets`; the first
// offset where they differ, or -2 where none does.
int first_wrong_offset(const GuessEntry& entry, const QList<int>& offsets) {
  for (const int offset : offsets) {
    if (entry.character_rect(offset) != measured_afresh(entry, offset)) return offset;
  }
  // Not -1, because -1 is itself one of the offsets tried and could be the wrong one.
  return -2;
}

// Goes one step past the valid offsets at the front and two at the back, so that the empty answers
// are compared too: "ab" gives -1, 0, 1, 2, 3.
QList<int> every_offset(const QString& text) {
  QList<int> offsets;
  for (int offset = -1; offset <= text.size() + 1; ++offset) offsets << offset;
  return offsets;
}

}  // namespace

Q_DECLARE_METATYPE(qreal)

class GuessEntryTest : public WindowTestCase {
  Q_OBJECT

 public:
  GuessEntryTest() : WindowTestCase(1923, Activation::active) {}

 private slots:
  void contextMenuOffersTheLettersWithTheirKeys();
  void menuItemInsertsItsLetterOverTheSelection_data();
  void menuItemInsertsItsLetterOverTheSelection();
  void ctrlDigitInsertsItsLetterAtTheCursor_data();
  void ctrlDigitInsertsItsLetterAtTheCursor();
  void digitsAndInputMethodsStillType();
  void lettersSurviveAThemeSwitch();
  void textCursorIsDrawnInTheTextColour_data();
  void textCursorIsDrawnInTheTextColour();
  void characterRectsStayAsWhenEachBeginningWasMeasuredAfresh_data();
  void characterRectsStayAsWhenEachBeginningWasMeasuredAfresh();
  void characterRectsFollowTheTextFontAndCursor();

 private:
  // The tests below use entry() without opening a game themselves, so they depend on this. A
  // QVERIFY that fails here leaves only this function; the null check comes first because the next
  // line dereferences the entry.
  void after_opening() override {
    QVERIFY(open_game(*app_, "Kolay", "Hayır"));
    QVERIFY(entry());
    QVERIFY(entry()->hasFocus());
  }

  // Looked up on each call instead of being kept, since the widget does not outlive its screen.
  // Null when the game has no entry on show or it is of another class.
  GuessEntry* entry() const { return qobject_cast<GuessEntry*>(app_->guess_entry()); }
};

void GuessEntryTest::contextMenuOffersTheLettersWithTheirKeys() {
  // The caller owns the menu. The submenu and its actions are reached through it, so it must stay
  // alive while they are used.
  const std::unique_ptr<QMenu> menu(entry()->create_context_menu());
  // The entry's own items stay: undo, cut, copy, paste...
  QVERIFY(menu->actions().size() > 2);
  QMenu* letters = letters_menu(*menu);
  QVERIFY(letters);
  QCOMPARE(menu->actions().constLast()->menu(), letters);

  const QList<QAction*> items = letter_items(*letters);
  QString texts;
  for (QAction* item : items) texts += item->text();
  QCOMPARE(texts, KEYED_LETTERS + OTHER_CAPITALS);
  for (qsizetype i = 0; i < items.size(); ++i) {
    // The first seven items expect Ctrl+1 to Ctrl+7, so index 3, İ, expects Ctrl+4. From index 7
    // on, an empty sequence requires that the item has no shortcut at all.
    const QKeySequence expected = i < KEYED_LETTERS.size() ? QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i))
                                                           : QKeySequence();
    QCOMPARE(items[i]->shortcut(), expected);
    // Having the shortcut is not enough, as Qt can leave shortcuts out of context menus; the
    // player must be able to read the key there.
    if (!expected.isEmpty()) QVERIFY(items[i]->isShortcutVisibleInContextMenu());
  }
}

void GuessEntryTest::menuItemInsertsItsLetterOverTheSelection_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("letter");
  const QString all = KEYED_LETTERS + OTHER_CAPITALS;
  for (int i = 0; i < all.size(); ++i) QTest::addRow("%s", qPrintable(all.mid(i, 1))) << i << all.mid(i, 1);
}

void GuessEntryTest::menuItemInsertsItsLetterOverTheSelection() {
  QFETCH(int, item);
  QFETCH(QString, letter);
  GuessEntry* guess = entry();
  type_text(guess, QStringLiteral("kxyn"));
  guess->setSelection(1, 2);  // "xy"
  const std::unique_ptr<QMenu> menu(guess->create_context_menu());
  QMenu* letters = letters_menu(*menu);
  QVERIFY(letters);
  // Triggers the action without showing the menu. For ç, "kxyn" becomes "kçn" with the cursor at
  // 2, right behind the new letter.
  letter_items(*letters).at(item)->trigger();
  QCOMPARE(guess->text(), "k" + letter + "n");
  QCOMPARE(guess->cursorPosition(), 2);
  QVERIFY(!guess->hasSelectedText());
}

void GuessEntryTest::ctrlDigitInsertsItsLetterAtTheCursor_data() {
  QTest::addColumn<int>("digit");
  QTest::addColumn<bool>("with_selection");
  QTest::addColumn<QString>("expected");
  for (int digit = 1; digit <= 7; ++digit) {
    // Digits count from 1 and the string from 0. Digit 4 picks İ, which gives "kxİyn" at the
    // cursor and "kİn" over the selection.
    const QString letter = KEYED_LETTERS.mid(digit - 1, 1);
    QTest::addRow("Ctrl+%d at the cursor", digit) << digit << false << "kx" + letter + "yn";
    QTest::addRow("Ctrl+%d over a selection", digit) << digit << true << "k" + letter + "n";
  }
}

void GuessEntryTest::ctrlDigitInsertsItsLetterAtTheCursor() {
  QFETCH(int, digit);
  QFETCH(bool, with_selection);
  QFETCH(QString, expected);
  GuessEntry* guess = entry();
  type_text(guess, QStringLiteral("kxyn"));
  if (with_selection) {
    guess->setSelection(1, 2);
  } else {
    guess->setCursorPosition(2);
  }
  QTest::keyClick(guess, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
  QCOMPARE(guess->text(), expected);
}

void GuessEntryTest::digitsAndInputMethodsStillType() {
  GuessEntry* guess = entry();
  // A digit without Ctrl is a digit; Ctrl+8 is not one of the letters.
  QTest::keyClick(guess, Qt::Key_1);
  QTest::keyClick(guess, Qt::Key_8, Qt::ControlModifier);
  // Dead keys, Compose and input methods hand their letter over as a
  // committed input-method text, which nothing may intercept.
  QInputMethodEvent composing(QStringLiteral("¸"), {});
  // The cedilla is only being composed and is not yet part of text(). The commit that follows
  // replaces it, so the final "1ş" also shows that neither it nor Ctrl+8 left anything behind.
  QApplication::sendEvent(guess, &composing);
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("ş"));
  QApplication::sendEvent(guess, &committed);
  QCOMPARE(guess->text(), QStringLiteral("1ş"));
}

void GuessEntryTest::lettersSurviveAThemeSwitch() {
  // A QPointer turns null when its widget is destroyed, which is what lets the test check that the
  // old entry is gone; a plain pointer would dangle.
  const QPointer<GuessEntry> guess = entry();
  for (int digit = 1; digit <= 7; ++digit) QTest::keyClick(guess, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
  QCOMPARE(guess->text(), KEYED_LETTERS);
  QTest::keyClick(guess, Qt::Key_T, Qt::ControlModifier);
  settle();
  QVERIFY(app_->dark_mode());
  QVERIFY(!guess);  // a new screen, with a new entry
  QVERIFY(entry());
  QCOMPARE(entry()->text(), KEYED_LETTERS);
}

void GuessEntryTest::textCursorIsDrawnInTheTextColour_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<qreal>("scale");
  for (const bool dark : {false, true}) {
    for (const qreal scale : {1.0, 1.5, 2.0}) {
      QTest::addRow("%s at %.1f", dark ? "dark" : "light", scale) << dark << scale;
    }
  }
}

// Qt would invert the pixels under the cursor: #0b0b06 on the light entry,
// #ededed on the dark one.
void GuessEntryTest::textCursorIsDrawnInTheTextColour() {
  QFETCH(bool, dark);
  QFETCH(qreal, scale);
  if (dark) {
    // The window starts light, so one Ctrl+T gives the dark rows. The entry is fetched only after
    // this, because the switch replaces it.
    QTest::keyClick(entry(), Qt::Key_T, Qt::ControlModifier);
    settle();
  }
  GuessEntry* guess = entry();
  QVERIFY(guess->hasFocus());
  // Each key shows the cursor afresh, whatever the moment of its blinking.
  QTest::keyRelease(guess, Qt::Key_Shift);

  const QColor text = colour(app_->colors().fg_color);
  const QColor background = colour(app_->colors().bg_color);
  // Each channel is taken from 255: a background of #f4f4f9 gives #0b0b06, close to a dark text
  // colour but not equal to it, hence the exact comparison of pixels.
  const QColor inverted(255 - background.red(), 255 - background.green(), 255 - background.blue());
  const QImage image = render_at(*guess, scale);
  // 5 pixels either side of the cursor
  const QRect around = guess->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // A strip 4 pixels wide that starts 3 pixels into the rectangle, so the cursor at 5 lies inside
  // it. Everything is scaled to device pixels, rounding the position down and the size up.
  const QRect cursor_column(static_cast<int>(std::floor((around.x() + 3) * scale)),
                            static_cast<int>(std::floor(around.y() * scale)), static_cast<int>(std::ceil(4 * scale)),
                            static_cast<int>(std::ceil(around.height() * scale)));
  // Asks for four fifths of the height, which leaves room for a cursor a little shorter than its
  // rectangle: 20 pixels high at 1.5 needs 24 matching pixels.
  QVERIFY2(pixels_of(image, text, cursor_column) >= around.height() * scale * 0.8,
           qPrintable(QStringLiteral("%1 pixels of the text colour").arg(pixels_of(image, text, cursor_column))));
  QCOMPARE(pixels_of(image, inverted, image.rect()), 0);
}

void GuessEntryTest::characterRectsStayAsWhenEachBeginningWasMeasuredAfresh_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("family");  // empty: the entry's own
  QTest::addColumn<bool>("all_offsets");
  // Cuts to the exact length, in the middle of a piece if need be. The piece must not be empty, or
  // the loop would never end.
  const auto repeated = [](const QString& piece, int length) {
    QString text;
    while (text.size() < length) text += piece;
    return text.left(length);
  };
  const QString turkish = QStringLiteral("Çiçekçi İĞDIR'dan ığdırlı ŞÖFÖR, üzüm. ");
  for (const QString& family : {QString(), QStringLiteral("DejaVu Sans")}) {
    const QByteArray in = family.isEmpty() ? QByteArray(" (own font)") : " (" + family.toUtf8() + ')';
    QTest::newRow("empty" + in) << QString() << family << true;
    QTest::newRow("one letter" + in) << QStringLiteral("ı") << family << true;
    QTest::newRow("turkish" + in) << turkish << family << true;
    // With kerning and ligatures the width of a beginning is not the sum of its letters' widths,
    // so adding up single characters would fail here.
    QTest::newRow("kerning pairs" + in) << QStringLiteral("AVATAR Tavuk Yoğurt WAVE ffi fl") << family << true;
    QTest::newRow("combining marks" + in)
        << QStringLiteral("c\u0327ig\u0306 I\u0307zmir x\u0301\u0323\u0308y") << family << true;
    QTest::newRow("emoji" + in) << QStringLiteral("elma 😀 armut 👍🏽 👨‍👩‍👧 🇹🇷 x") << family << true;
    QTest::newRow("bidi" + in) << QStringLiteral("abc שלום עולם def مرحبا بالعالم 123 kelime") << family << true;
    QTest::newRow("tabs" + in) << QStringLiteral("el\tma\t\tarmut\t") + repeated(QStringLiteral("a\tbc "), 100)
                               << family << true;
    QTest::newRow("tabs far apart" + in) << repeated(turkish + QChar(u'\t'), 400) << family << true;
    QTest::newRow("one tab late" + in) << repeated(turkish, 300) + QStringLiteral("\tson") << family << true;
    // The letter's shape depends on its neighbours, so cutting the text after it can change the
    // width of what was already measured.
    QTest::newRow("one arabic letter, joined" + in) << repeated(QStringLiteral("ب"), 200) << family << true;
    QTest::newRow("separator of variants" + in) << QStringLiteral("elma\u009Carmut") << family << true;
    // Longer than the few dozen characters that each width is measured in.
    QTest::newRow("long turkish" + in) << repeated(turkish, 300) << family << true;
    QTest::newRow("long combining marks" + in) << repeated(QStringLiteral("a\u0301\u0302\u0303\u0304"), 300) << family
                                               << true;
    QTest::newRow("right to left, then left to right" + in)
        << repeated(QStringLiteral("שלום עולם "), 120) + repeated(QStringLiteral("(abc) [def] "), 120) << family << true;
    QTest::newRow("digits, then right to left" + in)
        << repeated(QStringLiteral("1234 "), 100) + repeated(QStringLiteral("مرحبا (بالعالم) "), 100) << family
        << true;
    // Past the length at which Qt cuts a text into separately shaped parts.
    QTest::newRow("kerning pairs, 10000" + in) << repeated(QStringLiteral("AVATAR Tavuk WAVE ffi "), 10000)
                                               << family << false;
    // 4500 characters, the tab and 499 more make 5000. The tab stands at offset 4500, inside the
    // range from 4490 that the test samples.
    QTest::newRow("kerning pairs, a tab past the cut, 5000" + in)
        << repeated(QStringLiteral("AVATAR Tavuk WAVE ffi "), 4500) + QChar(u'\t') +
               repeated(QStringLiteral("AVATAR Tavuk WAVE ffi "), 499)
        << family << false;
    QTest::newRow("greek, then kerning pairs, 10000" + in)
        << QStringLiteral("αβγ ") + repeated(QStringLiteral("AVATAR Tavuk WAVE ffi "), 9996) << family << false;
  }
}

void GuessEntryTest::characterRectsStayAsWhenEachBeginningWasMeasuredAfresh() {
  QFETCH(QString, text);
  QFETCH(QString, family);
  QFETCH(bool, all_offsets);
  if (!family.isEmpty()) {
    QFont font = entry()->font();
    font.setFamily(family);
    entry()->setFont(font);
  }
  entry()->setText(text);
  const int length = int(text.size());
  // The edges and the middle, for long texts only. Trying every offset there would measure
  // thousands of ever longer beginnings for each cursor position.
  QList<int> offsets = {-1, 0, length / 2, length - 1, length, length + 1};
  if (all_offsets) {
    offsets = every_offset(text);
  } else {
    // About where Qt cuts the text.
    for (int offset = 4080; offset < std::min(length, 4120); ++offset) offsets << offset;
    for (int offset = 4490; offset < std::min(length, 4530); ++offset) offsets << offset;
    for (int offset = 8180; offset < std::min(length, 8220); ++offset) offsets << offset;
    // Sparse samples over the whole text: 0, 499, 998 and so on up to 9980 for 10000 characters.
    // Offsets that repeat earlier ones do no harm.
    for (int offset = 0; offset < length; offset += 499) offsets << offset;
  }
  // The reference derives the start of the text from the cursor, so each position checks that the
  // answer does not depend on where the cursor stands.
  for (const int cursor : {length, 0, length / 2}) {
    entry()->setCursorPosition(cursor);
    QCOMPARE(first_wrong_offset(*entry(), offsets), -2);
  }
}

// Changes one thing at a time on the same entry and compares straight after each change, so widths
// or positions kept from the step before would show up. Changes add up unless a later step undoes
// them.
void GuessEntryTest::characterRectsFollowTheTextFontAndCursor() {
  const QString first = QStringLiteral("Çiçekçi ığdırlı");
  entry()->setText(first);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(first)), -2);
  // Of the same length, so that only new widths can tell.
  const QString second = QStringLiteral("WWWWWWW iiiiiii");
  entry()->setText(second);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  QFont bigger = entry()->font();
  bigger.setPointSize(bigger.pointSize() * 2);
  entry()->setFont(bigger);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  entry()->setCursorPosition(3);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  // The mask has as many characters as the text, so the same offsets still apply. Password mode
  // stays on for the rest of the test, and the later texts are measured as masks too.
  entry()->setEchoMode(QLineEdit::Password);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  entry()->resize(entry()->width() / 2, entry()->height());
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  entry()->setTextMargins(7, 3, 0, 0);
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  // Toggled rather than set, so that it is a real change whatever the entry had before.
  entry()->setFrame(!entry()->hasFrame());
  QCOMPARE(first_wrong_offset(*entry(), every_offset(second)), -2);
  // Painted, a text wider than the entry scrolls to the cursor.
  const QString wide = QString(QStringLiteral("çiçek ")).repeated(40);
  entry()->setText(wide);
  entry()->setCursorPosition(0);
  entry()->repaint();
  QCOMPARE(first_wrong_offset(*entry(), every_offset(wide)), -2);
  entry()->setCursorPosition(int(wide.size()));
  // Compared both before and after the repaint: the cursor has moved to the end, but the text
  // scrolls there only when painted, and the answer must fit both states.
  QCOMPARE(first_wrong_offset(*entry(), every_offset(wide)), -2);
  entry()->repaint();
  QCOMPARE(first_wrong_offset(*entry(), every_offset(wide)), -2);
  entry()->setStyleSheet(QStringLiteral("QLineEdit { padding-left: 20px; }"));
  QCOMPARE(first_wrong_offset(*entry(), every_offset(wide)), -2);
  // Takes the padding away again, so that the alignment is checked without it.
  entry()->setStyleSheet(QString());
  entry()->setAlignment(Qt::AlignRight);
  entry()->setText(first);
  entry()->repaint();
  QCOMPARE(first_wrong_offset(*entry(), every_offset(first)), -2);
}

DILIZI_TEST_MAIN(GuessEntryTest)
#include "guess_entry_test.moc"
