// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <iterator>

namespace dilizi::testing {

namespace {

// Lets window tests operate the game's widgets and read its screens. Widgets are looked up by
// their text below a root, and a lookup yields a widget only when exactly one matches; the
// functions that describe or walk through the screens build on these lookups. Mouse helpers
// translate a widget's point into its window and send the event there, while timed keys go in
// through the window system interface. A handler may replace the screen, so click and press_return
// settle before they return, and widgets found earlier may be gone by then.
template <typename W>
W* only(const QList<W*>& found) {
  return found.size() == 1 ? found.constFirst() : nullptr;
}

template <typename Match>
Label* only_label(const QWidget* root, Match match) {
  QList<Label*> found;
  for (Label* candidate : plain_labels(root)) {
    if (match(candidate->text())) found.append(candidate);
  }
  return only(found);
}

QWidget* window_of(QWidget* widget) { return widget->window(); }

QPoint in_window(QWidget* widget, QPoint point) { return widget->mapTo(window_of(widget), point); }

}  // namespace

void fail_on_qt_warnings() {
  // The lookahead is anchored at the start, so a warning is let through only when it begins with
  // one of the two phrases, not when it merely contains one.
  QTest::failOnWarning(QRegularExpression(
      QStringLiteral("^(?!Populating font family aliases took|This plugin does not support)")));
}

void settle() {
  // Each pass may post more: a layout asks its parent's layout, new
  // widgets are shown by a queued call.
  for (int pass = 0; pass < 3; ++pass) {
    // processEvents() alone does not carry out deleteLater(), so the deletions are asked for by
    // type. They come first, so that the events handled next no longer meet the old widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

bool show_and_expose(QWidget& window) {
  window.show();
  const bool exposed = QTest::qWaitForWindowExposed(&window);
  settle();
  return exposed;
}

QRect geometry_in_window(const QWidget* widget) {
  return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

QList<Label*> plain_labels(const QWidget* root) {
  QList<Label*> labels;
  for (Label* candidate : root->findChildren<Label*>()) {
    // A ColorButton is found as a Label too. Without this test a button and a label with the same
    // text would make label() ambiguous.
    if (!qobject_cast<ColorButton*>(candidate)) labels.append(candidate);
  }
  return labels;
}

QList<ColorButton*> buttons(const QWidget* root) { return root->findChildren<ColorButton*>(); }

ColorButton* button(const QWidget* root, const QString& text) {
  QList<ColorButton*> found;
  for (ColorButton* candidate : buttons(root)) {
    if (candidate->text() == text) found.append(candidate);
  }
  return only(found);
}

Label* label(const QWidget* root, const QString& text) {
  return only_label(root, [&](const QString& shown) { return shown == text; });
}

Label* label_starting(const QWidget* root, const QString& prefix) {
  return only_label(root, [&](const QString& shown) { return shown.startsWith(prefix); });
}

Label* label_ending(const QWidget* root, const QString& suffix) {
  return only_label(root, [&](const QString& shown) { return shown.endsWith(suffix); });
}

void move_pointer(QWidget* widget, QPoint point) {
  QTest::mouseMove(window_of(widget), in_window(widget, point));
}

void move_pointer_away(QWidget* window) {
  // The window system drops a move to where the pointer already is, and a
  // new window under a pointer that stays put hears of no crossing; two
  // moves make sure that at least one of them is reported.
  QTest::mouseMove(window, QPoint(2, 2));
  QTest::mouseMove(window, QPoint(1, 1));
}

void press(QWidget* widget, QPoint point, Qt::MouseButton button) {
  QTest::mousePress(window_of(widget), button, {}, in_window(widget, point));
}

void release(QWidget* widget, QPoint point, Qt::MouseButton button) {
  QTest::mouseRelease(window_of(widget), button, {}, in_window(widget, point));
}

void click(QWidget* widget) {
  // Window and centre are worked out before the press, because the click may delete `widget`.
  // After settle() only `window` is used.
  QWidget* window = window_of(widget);
  const QPoint centre = in_window(widget, widget->rect().center());
  QTest::mouseMove(window, centre);
  QTest::mousePress(window, Qt::LeftButton, {}, centre);
  QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
  settle();
  move_pointer_away(window);
}

void type_text(QWidget* widget, const QString& text) {
  // By code point rather than by QChar, so that a surrogate pair stays together in one key event.
  for (const char32_t code_point : text.toUcs4()) {
    const QString key_text = QString::fromUcs4(&code_point, 1);
    // The limit is ASCII, not Latin-1: ç (U+00E7) also goes in as an event carrying its text.
    if (code_point < 0x80) {
      QTest::keyClicks(widget, key_text);
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key_text, Qt::NoModifier);
    }
  }
}

ulong next_input_time(int step) {
  // The counter is moved on, not just read: with 1000 on it, a step of 30 returns 1030, and the
  // next call counts from there.
  QTest::lastMouseTimestamp += step;
  return static_cast<ulong>(QTest::lastMouseTimestamp);
}

void send_key_to(QWindow* window, QEvent::Type type, QKeyCombination key, ulong time, bool auto_repeat,
                 quint32 scan_code) {
  // Key_A (0x41) carries the text "a". Return and the arrows have codes far above 0xff and carry
  // none, nor does a key held with Ctrl or Alt.
  const bool printable = !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key.key() <= 0xff;
  const QString text = printable ? QString(QChar(char16_t(key.key()))).toLower() : QString();
  QWindowSystemInterface::handleExtendedKeyEvent(window, time, type, key.key(), key.keyboardModifiers(), scan_code, 0,
                                                 0, text, auto_repeat);
  // The call above may only queue the event. Flushing delivers it now, so its handlers have run
  // when this function returns.
  QWindowSystemInterface::flushWindowSystemEvents();
}

QWindow* keyboard_window(QWidget* window) {
  QWindow* focused = QGuiApplication::focusWindow();
  // An open dialog or popup that has the focus gets the key. The fallback needs a window that was
  // shown before, as windowHandle() is null until the native window exists.
  return focused ? focused : window->windowHandle();
}

void send_timed_key(QWidget* window, QEvent::Type type, QKeyCombination key, ulong time, bool auto_repeat,
                    quint32 scan_code) {
  send_key_to(keyboard_window(window), type, key, time, auto_repeat, scan_code);
}

void press_return(QWidget* widget) {
  QTest::keyClick(widget, Qt::Key_Return);
  settle();
}

GameScreen game_screen(const DiliziApp& app) {
  const QWidget* root = app.container();
  // The values follow the field order of GameScreen, and several neighbours share a type, so two
  // swapped lines would still compile. Texts with a changing part are matched by their fixed
  // beginning or end.
  return {
      button(root, QStringLiteral("← Çıkış")),
      label_starting(root, QStringLiteral("Seviye: ")),
      label_starting(root, QStringLiteral("\u2764\uFE0F Can: ")),
      label_starting(root, QStringLiteral("ID: #")),
      label_ending(root, QStringLiteral("  \u2794  ?")),
      app.guess_entry(),
      button(root, QStringLiteral("Tahmin Et")),
      button(root, QStringLiteral("\U0001F4A1 İpucu Al (Tüm Adımları Göster)")),
      button(root, QStringLiteral("\u2753 Cevabı Göster")),
  };
}

QString screen_on_show(const DiliziApp& app) {
  const QWidget* root = app.container();
  // Entry, info and lives must all be there before the screen counts as the game; otherwise the
  // other screens are tried by a text of their own.
  if (const GameScreen game = game_screen(app); game.entry && game.info && game.lives) {
    return QStringLiteral("game: %1 | %2").arg(game.info->text(), game.lives->text());
  }
  if (button(root, "Oyna")) return QStringLiteral("main");
  if (button(root, "Kolay")) return QStringLiteral("levels");
  if (button(root, "Evet")) {
    // The level comes from the game's state, not from a label; while none is set, nothing follows
    // "lives: ".
    return QStringLiteral("lives: %1").arg(from_utf8(app.game().game_level().value_or("")));
  }
  if (label(root, "Kaynakça")) return QStringLiteral("references");
  return QStringLiteral("unknown");
}

bool open_game(DiliziApp& app, const QString& level_button, const QString& lives_answer) {
  for (const QString& text : {QStringLiteral("Oyna"), level_button, lives_answer}) {
    // Looked up inside the loop because each button appears only once the click before it has
    // settled.
    ColorButton* next = button(app.container(), text);
    if (!next) {
      // qFail() records the failure but does not leave the function; the false result tells the
      // caller to stop.
      QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" on the screen").arg(text)), __FILE__, __LINE__);
      return false;
    }
    click(next);
  }
  return true;
}

bool guess(DiliziApp& app, const QString& text) {
  QLineEdit* entry = app.guess_entry();
  if (!entry) {
    QTest::qFail("no guess entry on the screen", __FILE__, __LINE__);
    return false;
  }
  type_text(entry, text);
  press_return(entry);
  return true;
}

char* toString(const Pulse& pulse) {
  return qstrdup(qPrintable(QStringLiteral("%1 pt, %2").arg(pulse.size).arg(pulse.growing ? "growing" : "shrinking")));
}

Pulse pulse_of(const DiliziApp& app) { return {app.anim_size(), app.anim_growing()}; }

Pulse pulse_after(Pulse from, int steps) {
  // One whole period of the title, written out: up from 22 to 28, down
  // again to 22.
  static const Pulse PERIOD[] = {{22, true},  {23, true},  {24, true},  {25, true},  {26, true},  {27, true},
                                 {28, false}, {27, false}, {26, false}, {25, false}, {24, false}, {23, false}};
  constexpr int LENGTH = std::size(PERIOD);
  const auto* at = std::find(std::begin(PERIOD), std::end(PERIOD), from);
  // The table holds 28 only as shrinking and 22 only as growing, so {28, true} ends up here.
  if (at == std::end(PERIOD)) return {0, false};  // no state of the title
  // Three steps from {27, true}, at index 5, lead to index 8, {26, false}; from index 11 one step
  // wraps round to 0. `steps` must not be negative, since % would keep the sign.
  return PERIOD[(static_cast<int>(at - std::begin(PERIOD)) + steps) % LENGTH];
}

bool advance_to_card_offering_hint(DiliziApp& app) {
  while (app.guess_entry()) {
    // Asked before guessing, so the card that offers the hint is left unanswered on the screen.
    if (app.game().hint_offered()) return true;
    if (!guess(app, from_utf8(app.game().answer()))) return false;
  }
  return false;
}

QStringList shown_texts(const QWidget* root) {
  QStringList texts;
  for (const Label* shown : root->findChildren<Label*>()) texts << shown->text();
  return texts;
}

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace dilizi::testing

namespace dilizi {

// Defined in the namespace of Relief, because Qt Test finds it through its argument's type. Each
// text is a heap copy, which Qt Test frees.
char* toString(Relief relief) {
  switch (relief) {
    case Relief::flat:
      return qstrdup("flat");
    case Relief::raised:
      return qstrdup("raised");
    case Relief::sunken:
      return qstrdup("sunken");
    case Relief::groove:
      return qstrdup("groove");
    case Relief::solid:
      return qstrdup("solid");
  }
  return qstrdup("?");
}

}  // namespace dilizi
