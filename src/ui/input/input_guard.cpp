// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input_guard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace dilizi {

namespace {

// A key as the guard follows it: the scene of its last fresh press and the
// events that tell a repeat of it.
struct KeyState {
  std::optional<unsigned> pressed_in;  // none until it is first pressed afresh
  quint64 pressed_at = 0;
  quint64 released_at = 0;
  bool down = false;  // followed for a screen reader's modifier only
};

// What the guard knows of the input so far, and the count of open modal
// dialogs and menus. A "scene" is what the user has before their eyes: it
// changes with every new screen and every dialog opened or closed.
class InputGuard final {
 public:
  bool commands_allowed() const {
    return open_modals_ == 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
  }

  void modal_opened() {
    ++open_modals_;
    ++scene_;
  }

  void modal_closed() {
    --open_modals_;
    ++scene_;
  }

  void screen_changed() {
    ++scene_;
    screen_changed_by_click_ = last_input_was_click_;
  }

  // Whether `event`, on its way to `receiver`, is dropped before anything
  // sees it.
  bool drops(QObject* receiver, QEvent* event) {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!judged(*key)) return false;
        last_input_was_click_ = false;
        // An accepted override keeps a shortcut from running; the key press
        // that follows it is dropped here as well, or, under a screen
        // reader's modifier, goes on to the screen reader.
        if (!key_press_acts(*key)) {
          key->accept();
          return true;
        }
        if (event->type() == QEvent::ShortcutOverride && screen_reader_modifier_held(*key)) {
          key->accept();
          return true;
        }
        return false;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!judged(*key)) return false;
        return !key_release_passes(*key);
      }
      case QEvent::ApplicationStateChange:
        // Keys let go in another program's window are never reported here.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
          for (KeyState& key : keys_) key.down = false;
        }
        return false;
      // Qt tells a double click from the clicks as the window receives them;
      // each widget then gets its own copy of what the window let through.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return receiver->isWindowType() && !mouse_press_acts(*static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonRelease: {
        if (!receiver->isWindowType()) return false;
        last_input_was_click_ = true;
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (!(swallowed_buttons_ & button)) return false;
        swallowed_buttons_ &= ~button;
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // The key events that the window system sends, and any other that tells
  // when it happened. The copies that Qt's bridge to screen readers hands on
  // of the key events it held back come without a time, and only of those
  // that the guard let through; they pass, as do keys that a program makes
  // up without a time.
  static bool judged(const QKeyEvent& event) { return event.spontaneous() || event.timestamp() != 0; }

  static bool is_screen_reader_modifier(int key) { return key == Qt::Key_Insert || key == Qt::Key_CapsLock; }

  bool screen_reader_modifier_held(const QKeyEvent& event) const {
    if (is_screen_reader_modifier(event.key())) return false;
    return std::any_of(keys_.cbegin(), keys_.cend(), [](const KeyState& key) { return key.down; });
  }

  // A key by its place on the keyboard where the system tells it, since the
  // key code of one place changes with the modifiers held.
  static quint64 key_id(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) return (quint64{1} << 32) | event.nativeScanCode();
    return static_cast<quint32>(event.key());
  }

  // A repeat acts only in the scene where its key was pressed afresh. Qt
  // flags the repeats it makes itself (Wayland) and those it recognises on
  // X11, which reports a held key as a release and a press at one time;
  // the guard recognises the pairs that Qt did not see together. One press
  // is seen more than once on its way, as the shortcut override before it
  // and by each widget it passes, always with the same time: it keeps the
  // scene it was first seen in.
  bool key_press_acts(const QKeyEvent& event) {
    KeyState& key = keys_[key_id(event)];
    const quint64 time = event.timestamp();
    if (is_screen_reader_modifier(event.key())) key.down = true;
    const bool repeat = event.isAutoRepeat() || (time != 0 && time == key.released_at);
    if (repeat) return key.pressed_in == scene_;
    if (time == 0 || time != key.pressed_at) {
      key.pressed_in = scene_;
      key.pressed_at = time;
    }
    return true;
  }

  static bool is_modifier(int key) {
    switch (key) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Meta:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Super_L:
      case Qt::Key_Super_R:
      case Qt::Key_Hyper_L:
      case Qt::Key_Hyper_R:
      case Qt::Key_Mode_switch:
      case Qt::Key_CapsLock:
      case Qt::Key_NumLock:
      case Qt::Key_ScrollLock:
        return true;
      default:
        return is_screen_reader_modifier(key);
    }
  }

  // Whether the release of a key goes on. The release of a key that acted
  // in an earlier scene is dropped: nothing in the new scene was pressed by
  // it, and Orca 43 would take it for news. Orca forgets its active window
  // when the old one is deactivated and, on the next key event it is told
  // of, takes the window active then; when that is the release of the key
  // that opened a dialog, the dialog's own activation comes after it, is
  // taken for the window Orca already has, and its title and text go
  // unsaid. A modifier's release always goes on, as what is held is
  // followed through it.
  bool key_release_passes(const QKeyEvent& event) {
    KeyState& key = keys_[key_id(event)];
    key.released_at = event.timestamp();
    if (!event.isAutoRepeat()) key.down = false;
    if (is_modifier(event.key())) return true;
    return !key.pressed_in || *key.pressed_in == scene_;
  }

  // The press of a double click's second click, and the double click itself,
  // do nothing when the first click changed the screen: the second click
  // would land on the next screen's button.
  bool mouse_press_acts(const QMouseEvent& event) {
    const Qt::MouseButton button = event.button();
    if (event.type() == QEvent::MouseButtonDblClick) return !(swallowed_buttons_ & button);
    // A button pressed again was let go since its last press, so a release
    // still awaited never came: Qt drops it where a dialog that opened in
    // between blocks the window. It is no longer awaited, or the release of
    // this press, which acts, would be dropped in its place.
    swallowed_buttons_ &= ~button;
    last_input_was_click_ = true;
    const bool second_click = event.flags() & Qt::MouseEventCreatedDoubleClick;
    const bool acts = !(second_click && screen_changed_by_click_);
    screen_changed_by_click_ = false;
    if (!acts) swallowed_buttons_ |= button;
    return acts;
  }

  int open_modals_ = 0;
  unsigned scene_ = 0;
  QHash<quint64, KeyState> keys_;
  bool last_input_was_click_ = false;
  bool screen_changed_by_click_ = false;
  Qt::MouseButtons swallowed_buttons_;  // pressed as a dropped second click, so released unseen too
};

InputGuard& guard() {
  static InputGuard instance;
  return instance;
}

}  // namespace

bool input_guard_drops(QObject* receiver, QEvent* event) { return guard().drops(receiver, event); }

bool commands_allowed() { return guard().commands_allowed(); }

bool edits_allowed(const QWidget* widget) {
  if (commands_allowed()) return true;
  if (!widget) return false;
  const QWidget* window = widget->window();
  return window == QApplication::activeModalWidget() || window == QApplication::activePopupWidget();
}

void run_command(const std::function<void()>& command) {
  if (command && commands_allowed()) command();
}

void note_screen_change() { guard().screen_changed(); }

ModalScope::ModalScope() { guard().modal_opened(); }

ModalScope::~ModalScope() { guard().modal_closed(); }

}  // namespace dilizi
