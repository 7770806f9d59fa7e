#pragma once

// When input may act on the window. Every door of the window passes through
// these rules: a click, a key, a screen reader's action.
// - While a modal dialog or a popup menu is open, no command of the window
//   runs: the request is dropped, not kept for later. The dialog's own
//   buttons and keys work as ever.
// - A key that was already held down when the screen changed, or when a
//   dialog opened or closed, does nothing until it is released and pressed
//   again, so that a held key does not run on through the screens it opens.
// - A mouse press within the double-click interval after a change of screen
//   does nothing, so that the second click of a double click does not land
//   on the next screen's button.
// - While a screen reader's own modifier key is held (Insert, or Caps Lock
//   in a laptop layout), no key of the window runs its command: the keys go
//   on to the screen reader, whose commands they are.

#include <QEvent>

#include <functional>

class QAbstractNativeEventFilter;

namespace dilizi {

// Tells the rules above of every key release that an X server reports,
// also of those Qt drops because a modal dialog blocks their window. The
// application installs it on X11.
QAbstractNativeEventFilter& x11_key_releases();

// Whether the rules above drop `event`, an event on its way to any object.
// Every event is to be judged here once, before any event filter sees it.
bool input_guard_drops(QEvent* event);

// Whether a command of the window may run now: no modal dialog and no popup
// menu is open.
bool commands_allowed();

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
