// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the window as its user would: real mouse events through the
// window system, keys typed into the entry, and the widgets found the way a
// user finds them, by what they show.

#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "color_button.h"
#include "dilizi_app.h"
#include "label.h"
#include "scripted_desktop.h"

namespace dilizi::testing {

// Makes every Qt warning of the running test function a failure: Qt warns
// where a widget is misused (a deleted receiver, a bad parent, an event
// nobody took). Font fallback timings are no fault of the program, nor are
// the offscreen platform's notes that it cannot raise a window or grab the
// keyboard, which popups and dialogs ask of it.
void fail_on_qt_warnings();

// What the event loop does after a handler has returned: lays the new
// screen out, shows its widgets and deletes those of the old one.
void settle();

// Shows `window` and waits until the window system has exposed it.
bool show_and_expose(QWidget& window);

// Where `widget` sits in its window, in the window's pixels.
QRect geometry_in_window(const QWidget* widget);

// The descendants of `root` that are labels but not buttons, and the
// buttons, in the order in which they were added: depth first, each parent
// before its children.
QList<Label*> plain_labels(const QWidget* root);
QList<ColorButton*> buttons(const QWidget* root);

// The one button or plain label of `root` with exactly this text; null
// when there is none or more than one.
ColorButton* button(const QWidget* root, const QString& text);
Label* label(const QWidget* root, const QString& text);
// The one plain label whose text starts or ends so; null as above.
Label* label_starting(const QWidget* root, const QString& prefix);
Label* label_ending(const QWidget* root, const QString& suffix);

// The pointer to `point` of `widget` (its own coordinates), with whatever
// mouse buttons are held.
void move_pointer(QWidget* widget, QPoint point);
// The pointer to the top left corner of the window, where no screen puts a
// widget of its own. Also what a test does first with a new window.
void move_pointer_away(QWidget* window);
// Button 1 pressed or released at `point` of `widget`, through the window.
void press(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
// Onto the middle of `widget`, press and release there, let the window
// settle, and the pointer away again. `widget` may be gone afterwards.
void click(QWidget* widget);

// Types `text` key by key. Qt Test's keyClicks only types Latin-1, so the
// other letters (ı, ğ, ş, İ...) go in as key events carrying their text.
void type_text(QWidget* widget, const QString& text);
// Return in `widget`; it may be gone afterwards.
void press_return(QWidget* widget);

// A time `step` milliseconds after the last event sent, on the clock that
// Qt Test gives its mouse events, for events that carry the time they
// happened, as the window system's do.
ulong next_input_time(int step);
// One key event at `time` from the window system to `window`, delivered as
// Qt delivers a real key: offered to the shortcuts first, dropped when a
// modal dialog blocks the window. `scan_code`, when given, is the key's
// place as the window system reports it.
void send_key_to(QWindow* window, QEvent::Type type, QKeyCombination key, ulong time, bool auto_repeat = false,
                 quint32 scan_code = 0);
// The window that has the keyboard, or `window`'s when none has.
QWindow* keyboard_window(QWidget* window);
// The same, to the window that has the keyboard, or to `window` when none
// has.
void send_timed_key(QWidget* window, QEvent::Type type, QKeyCombination key, ulong time, bool auto_repeat = false,
                    quint32 scan_code = 0);

// The parts of the game screen on show; null when not on show.
struct GameScreen {
  ColorButton* back;
  Label* info;
  Label* lives;
  Label* id;
  Label* chain;
  QLineEdit* entry;
  ColorButton* submit;
  ColorButton* hint;  // null when the hint is not offered
  ColorButton* show_answer;
};
GameScreen game_screen(const DiliziApp& app);

// The screen on show, in a word, with what tells one game from another:
// "main", "levels", "lives: zor", "references", or "game: " followed by the
// info and lives texts.
QString screen_on_show(const DiliziApp& app);

// Main screen → level button → lives answer, by mouse; false when one of
// the buttons is missing (the test has failed then).
[[nodiscard]] bool open_game(DiliziApp& app, const QString& level_button, const QString& lives_answer);
// Types `text` into the entry and presses Return; false without an entry.
[[nodiscard]] bool guess(DiliziApp& app, const QString& text);

// The title animation's size and direction, and one step of it as the
// game's rules have it: 25, 26, 27, 28, 27 ... 22, 23 from 24 and growing.
struct Pulse {
  int size;
  bool growing;

  friend bool operator==(const Pulse&, const Pulse&) = default;
};
char* toString(const Pulse& pulse);
Pulse pulse_of(const DiliziApp& app);
// Where the title is `steps` steps of the timer after `from`.
Pulse pulse_after(Pulse from, int steps = 1);

// Answers cards right through the entry until one offers the hint; false
// when the game ended first.
[[nodiscard]] bool advance_to_card_offering_hint(DiliziApp& app);

// The texts of every label and button of `root`, in order: what the screen
// says.
QStringList shown_texts(const QWidget* root);

QString from_utf8(const std::string& text);

}  // namespace dilizi::testing

namespace dilizi {
// Qt Test prints a border style that a comparison did not expect with this.
char* toString(Relief relief);
}  // namespace dilizi
