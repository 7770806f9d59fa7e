#include "input_guard.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <cstring>
#include <optional>

namespace dilizi {

namespace {

// How long after its last press a key that is down may still repeat: longer
// than the delay before a held key's first repeat, as desktops set it.
constexpr quint64 REPEAT_WITHIN_MS = 1000;

// A key as the guard follows it from its press to its release.
struct HeldKey {
  bool down = false;
  // Qt drops the events of a window that a modal dialog blocks, releases
  // too: a key that was down when a dialog opened may be let go unseen.
  bool release_may_be_lost = false;
  quint64 latest = 0;  // the time of the newest event of the key
  quint64 pressed_at = 0;
  std::optional<quint64> released_at;
  bool screen_reader_modifier = false;
  // The scene in which the key was last pressed afresh; none while it has
  // only been seen repeating.
  std::optional<unsigned> pressed_in;
  bool acts = false;  // what was decided for the press seen last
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
    for (HeldKey& key : keys_) key.release_may_be_lost = key.down;
  }

  void modal_closed() {
    --open_modals_;
    ++scene_;
  }

  void screen_changed() {
    ++scene_;
    // Event times are the window system's own clock, which the guard only
    // knows from the events themselves: the change came with the last one.
    mouse_quiet_since_ = last_input_time_;
  }

  // Whether `event` is dropped before anything sees it.
  bool drops(QEvent* event) {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!judged(*key)) return false;
        note_time(*key);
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
        note_time(*key);
        key_released(*key);
        return false;
      }
      case QEvent::ApplicationStateChange:
        // Keys let go in another program's window are never reported here.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
          for (HeldKey& key : keys_) key.down = false;
        }
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool acts = mouse_press_acts(*mouse);
        note_time(*mouse);
        if (acts) return false;
        swallowed_buttons_ |= mouse->button();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        note_time(*mouse);
        if (!(swallowed_buttons_ & mouse->button())) return false;
        swallowed_buttons_ &= ~mouse->button();
        return true;
      }
      default:
        return false;
    }
  }

  // A release that the window system reported, whether or not Qt delivers
  // it: `scan_code` is the key's place, as in the key events.
  void key_released_in_window_system(quint32 scan_code, quint64 time) {
    key_released(key_id_of_place(scan_code), time);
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
    return std::any_of(keys_.cbegin(), keys_.cend(),
                       [](const HeldKey& key) { return key.screen_reader_modifier && key.down; });
  }

  // A key by its place on the keyboard where the system tells it, since the
  // key code of one place changes with the modifiers held.
  static quint64 key_id(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0) return key_id_of_place(event.nativeScanCode());
    return static_cast<quint32>(event.key());
  }
  static quint64 key_id_of_place(quint32 scan_code) { return (quint64{1} << 32) | scan_code; }

  // Qt's auto-repeat flag is not set on every repeat: X reports a held key
  // as a release and a press at the same time, which is told here. One press
  // is seen more than once on its way (as the shortcut override before it,
  // then by each widget it passes), always with the same time; when its
  // handler ran a dialog, the rest of its way comes after what was pressed
  // in the dialog. Only a press that was let through goes on its way.
  bool key_press_acts(const QKeyEvent& event) {
    HeldKey& key = keys_[key_id(event)];
    const quint64 time = event.timestamp();
    if (key.down && time == key.pressed_at) return key.acts;
    if (time != 0 && time < key.latest) return true;
    key.latest = std::max(key.latest, time);
    // A key whose release may have been lost is still held only while it
    // goes on repeating.
    const bool held = key.down && !(key.release_may_be_lost && time >= key.pressed_at + REPEAT_WITHIN_MS);
    const bool repeat = event.isAutoRepeat() || held || (time != 0 && key.released_at == time);
    if (!repeat) {
      key.pressed_in = scene_;
      key.release_may_be_lost = false;
    }
    key.down = true;
    key.screen_reader_modifier = is_screen_reader_modifier(event.key());
    key.pressed_at = time;
    key.acts = key.pressed_in == scene_;
    return key.acts;
  }

  void key_released(const QKeyEvent& event) { key_released(key_id(event), event.timestamp()); }

  void key_released(quint64 id, quint64 time) {
    HeldKey& key = keys_[id];
    if (time != 0 && time < key.latest) return;
    key.latest = std::max(key.latest, time);
    key.down = false;
    key.release_may_be_lost = false;
    key.released_at = time;
  }

  bool mouse_press_acts(const QMouseEvent& event) const {
    if (!mouse_quiet_since_) return true;
    const quint64 time = event.timestamp();
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return time < *mouse_quiet_since_ || time - *mouse_quiet_since_ >= interval;
  }

  // A time of zero is an event that came without one.
  void note_time(const QInputEvent& event) {
    if (event.timestamp() != 0) last_input_time_ = event.timestamp();
  }

  int open_modals_ = 0;
  unsigned scene_ = 0;
  QHash<quint64, HeldKey> keys_;
  std::optional<quint64> last_input_time_;
  std::optional<quint64> mouse_quiet_since_;
  Qt::MouseButtons swallowed_buttons_;  // pressed in the quiet time, so released unseen too
};

InputGuard& guard() {
  static InputGuard instance;
  return instance;
}

// The X server's key releases, read before Qt drops those meant for a window
// that a modal dialog blocks. The release of the Return that opened a
// dialog goes to the window that had the keyboard, which the dialog now
// blocks, unless the dialog took the keyboard first; seen here, it is never
// lost, and Return pressed again at once closes the dialog.
class X11KeyReleases final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    // An X event as the protocol lays it out: its code (the top bit tells an
    // event that a client sent), the key code, and the time at byte 4.
    const auto* bytes = static_cast<const unsigned char*>(message);
    constexpr unsigned char KEY_RELEASE = 3;
    if ((bytes[0] & 0x7f) != KEY_RELEASE) return false;
    quint32 time = 0;
    std::memcpy(&time, bytes + 4, sizeof time);
    guard().key_released_in_window_system(bytes[1], time);
    return false;
  }
};

}  // namespace

QAbstractNativeEventFilter& x11_key_releases() {
  static X11KeyReleases filter;
  return filter;
}

bool input_guard_drops(QEvent* event) { return guard().drops(event); }

bool commands_allowed() { return guard().commands_allowed(); }

void run_command(const std::function<void()>& command) {
  if (command && commands_allowed()) command();
}

void note_screen_change() { guard().screen_changed(); }

ModalScope::ModalScope() { guard().modal_opened(); }

ModalScope::~ModalScope() { guard().modal_closed(); }

}  // namespace dilizi
