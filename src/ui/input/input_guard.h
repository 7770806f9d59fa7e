// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// When input may act on the window. Every door of the window passes through
// these rules: a click, a key, a screen reader's action.
// - A fresh press, of a key the player had let go, always acts, at once.
// - A key held since before the scene changed (a new screen, a dialog opened
//   or closed) does not act in the new scene until it is let go and pressed
//   again. A repeat is told by what the window system says of it, never by
//   how long after its press it comes. Its release, when it comes in a
//   later scene, is dropped too; a modifier's release never is.
// - Only the second click of a double click whose first click changed the
//   screen does nothing, as it would land on the next screen's button: a
//   double click as Qt tells it, within the desktop's interval and distance.
// - While a modal dialog or a popup menu is open, no command of the window
//   runs: the request is dropped, not kept for later. The dialog's own
//   buttons and keys work as ever.
// - While a screen reader's own modifier key is held (Insert, or Caps Lock
//   in a laptop layout), no key of the window runs its command: the keys go
//   on to the screen reader, whose commands they are.

#include <QEvent>

#include <functional>

class QObject;
class QWidget;

namespace dilizi {

// Whether the rules above drop `event`, on its way to `receiver`. Every
// event is to be judged here once, before any event filter sees it.
bool input_guard_drops(QObject* receiver, QEvent* event);

// Whether a command of the window may run now: no modal dialog and no popup
// menu is open.
bool commands_allowed();

// Whether a screen reader's edit may change the text of `widget` now:
// whenever commands are allowed, and while a modal dialog or a popup waits,
// only inside the one that waits, whose own fields work as ever.
bool edits_allowed(const QWidget* widget);

// Runs `command`, a command of the window, when commands are allowed, and
// drops it otherwise.
void run_command(const std::function<void()>& command);

// Tells the guard that a new screen has been built in the window.
void note_screen_change();

// Marks a modal dialog or a popup menu as open for its own lifetime; made
// around each call that runs one.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace dilizi
