// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every key press and click the player really made acts; a key held down,
// or the second click of a double click, does not act on the scene it
// opened. Input is sent as the window system sends it, through Qt's own
// entry for its platforms, with the times and flags that X11 and Wayland
// give each event: X reports every repeat of a held key as a release and a
// press at one time, both to the window that has the keyboard, and Qt flags
// the pair only when it reads the two together; Qt makes Wayland's repeats
// itself, flagged, at the time of the first press. A double click is two
// clicks a moment apart. The screens that the window passes through are
// counted.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <cstring>
#include <optional>

#include "dilizi_app.h"
#include "input_guard.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

using Kind = Dialog::Kind;

// How a held key's repeats reach the program.
enum class Repeats {
  x11_pairs,          // a release and a press at one time, not flagged
  x11_flagged_pairs,  // the same, flagged as repeats
  wayland,            // a release and a press, flagged, at the time of the first press
};

constexpr int REPEAT_DELAY_MS = 500;
constexpr int REPEAT_INTERVAL_MS = 33;
constexpr int REPEAT_COUNT = 20;

// `ms` after `time` on the window system's clock, which has 32 bits on X11
// and Wayland alike, and so runs over after 49.7 days.
ulong later(ulong time, int ms) { return static_cast<quint32>(time + static_cast<ulong>(ms)); }

// One key event as the window system reports it.
struct KeyReport {
  QEvent::Type type;
  QKeyCombination key;
  ulong time;
  bool auto_repeat = false;
  quint32 scan_code = 0;
};

// Key events that X delivered in one read, as Qt's X11 platform hands them
// on: every native event filter hears the whole batch first, then Qt
// delivers each. The X11 events carry their code, the key's place and the
// time where the protocol puts them; X's clock has 32 bits.
void send_as_one_x11_batch(QWindow* window, const QList<KeyReport>& reports) {
  for (const KeyReport& report : reports) {
    unsigned char x_event[32] = {static_cast<unsigned char>(report.type == QEvent::KeyPress ? 2 : 3),
                                 static_cast<unsigned char>(report.scan_code)};
    const auto time = static_cast<quint32>(report.time);
    std::memcpy(x_event + 4, &time, sizeof time);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", x_event, &result);
  }
  for (const KeyReport& report : reports) {
    QWindowSystemInterface::handleExtendedKeyEvent(window, report.time, report.type, report.key.key(),
                                                   report.key.keyboardModifiers(), report.scan_code, 0, 0,
                                                   QString(), report.auto_repeat);
  }
  QWindowSystemInterface::flushWindowSystemEvents();
}

// One repeat of a held key, pressed at `pressed_at`, coming at `time`.
void send_repeat(QWidget* window, QKeyCombination key, Repeats repeats, ulong pressed_at, ulong time) {
  QWindow* target = keyboard_window(window);
  const bool flagged = repeats != Repeats::x11_pairs;
  const ulong stamp = repeats == Repeats::wayland ? pressed_at : time;
  send_key_to(target, QEvent::KeyRelease, key, stamp, flagged);
  send_key_to(target, QEvent::KeyPress, key, stamp, flagged);
}

// Holds `key` down from `pressed_at` through its repeats, then lets it go,
// calling `after` after every event; returns the time of the release.
ulong hold_key(QWidget* window, QKeyCombination key, Repeats repeats, ulong pressed_at,
               const std::function<void()>& after) {
  send_timed_key(window, QEvent::KeyPress, key, pressed_at);
  after();
  ulong time = pressed_at;
  for (int i = 0; i < REPEAT_COUNT; ++i) {
    time = later(time, i == 0 ? REPEAT_DELAY_MS : REPEAT_INTERVAL_MS);
    send_repeat(window, key, repeats, pressed_at, time);
    after();
  }
  time = later(time, REPEAT_INTERVAL_MS);
  send_timed_key(window, QEvent::KeyRelease, key, time);
  after();
  return time;
}

// The screens on show, one entry for each time it changed.
class ScreenLog {
 public:
  explicit ScreenLog(const DiliziApp& app) : app_(app) { note(); }
  void note() {
    settle();
    const QString screen = screen_on_show(app_);
    if (screens_.isEmpty() || screens_.constLast() != screen) screens_ << screen;
  }
  const QStringList& screens() const { return screens_; }

 private:
  const DiliziApp& app_;
  QStringList screens_;
};

// A mouse event at `point` of `widget`'s window, at `time`, with button 1
// held after it or not.
void send_mouse(QWidget* window, QPoint point, QEvent::Type type, ulong time) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  qt_handleMouseEvent(window->windowHandle(), point, window->mapToGlobal(point), held, button, type, Qt::NoModifier,
                      static_cast<int>(time));
}

// A click at `point`, pressed at `pressed_at` and released 70 ms later; the
// pointer moves there first, as a real pointer does.
void send_click(QWidget* window, QPoint point, ulong pressed_at) {
  send_mouse(window, point, QEvent::MouseMove, pressed_at);
  send_mouse(window, point, QEvent::MouseButtonPress, pressed_at);
  send_mouse(window, point, QEvent::MouseButtonRelease, pressed_at + 70);
  QTest::lastMouseTimestamp = static_cast<int>(pressed_at + 70);
}

// A spot that the button `first` covers after `setup`, and the button
// `second` of the screen that `first` opens: where a player who clicks
// twice in one place clicks. Found in a window of its own, built the same.
std::optional<QPoint> spot_in_both(const std::function<void(DiliziApp&)>& setup, const QString& first,
                                   const QString& second) {
  ScriptedDesktop desktop;
  DiliziApp app(desktop, 5077);
  if (!show_and_expose(app)) return std::nullopt;
  setup(app);
  settle();
  ColorButton* first_button = button(app.container(), first);
  if (!first_button) return std::nullopt;
  const QRect first_place = geometry_in_window(first_button);
  click(first_button);
  ColorButton* second_button = button(app.container(), second);
  if (!second_button) return std::nullopt;
  const QRect overlap = first_place & geometry_in_window(second_button);
  if (overlap.isEmpty()) return std::nullopt;
  return overlap.center();
}

// The desktop's double-click interval, set for as long as it lives.
class DoubleClickInterval {
 public:
  explicit DoubleClickInterval(int ms) : previous_(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
  }
  ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(previous_); }
  DoubleClickInterval(const DoubleClickInterval&) = delete;
  DoubleClickInterval& operator=(const DoubleClickInterval&) = delete;

 private:
  int previous_;
};

// The key releases that reach the application's event filters, each once
// however far it travels up from the focused widget.
class KeyReleaseLog : public QObject {
 public:
  const QStringList& keys() const { return keys_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->timestamp() != last_time_) keys_ << QKeySequence(key->key()).toString();
    last_time_ = key->timestamp();
    return false;
  }

 private:
  QStringList keys_;
  quint64 last_time_ = 0;
};

const QString GAME_ZOR = QStringLiteral("game: Seviye: ZOR | Kalan: 51 | \u2764\uFE0F Can: ");

using Setup = std::function<void(DiliziApp&)>;

// A window whose dialogs are Qt's own, modal in a nested event loop as the
// program's are, shown and active; null when it did not become active.
std::unique_ptr<DiliziApp> active_window(QtDesktop& dialogs) {
  auto app = std::make_unique<DiliziApp>(dialogs, 5077);
  if (!show_and_expose(*app)) return nullptr;
  app->activateWindow();
  if (!QTest::qWaitForWindowActive(app.get())) return nullptr;
  return app;
}

}  // namespace

Q_DECLARE_METATYPE(Repeats)
Q_DECLARE_METATYPE(Setup)

class HeldInputTest : public WindowTestCase {
  Q_OBJECT

 public:
  HeldInputTest() : WindowTestCase(5077, Activation::active) {}

 private:
  void before_opening() override { next_input_time(1000); }  // well apart from what the test before sent

 private slots:
  void a_held_key_acts_once_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<Repeats>("repeats");
    QTest::addColumn<ulong>("pressed_at");  // 0: the next time on the test's clock
    QTest::addColumn<QStringList>("screens");
    QTest::addColumn<QString>("pressed_again");  // the screen, or the entry's text, after a fresh press

    const Setup main = [](DiliziApp&) {};
    const Setup lives = [](DiliziApp& app) {
      click(button(app.container(), "Oyna"));
      click(button(app.container(), "Zor"));
    };
    const Setup game = [](DiliziApp& app) { QVERIFY(open_game(app, "Zor", "Evet")); };
    struct Row {
      const char* name;
      Setup setup;
      QKeyCombination key;
      QStringList screens;
      QString pressed_again;
    };
    const Row rows[] = {
        {"O on the main screen", main, Qt::Key_O, {"main", "levels"}, "lives: orta"},
        {"E on the lives question", lives, Qt::Key_E, {"lives: zor", GAME_ZOR + "3"}, "e"},
        {"H on the lives question", lives, Qt::Key_H, {"lives: zor", GAME_ZOR + "Sınırsız"}, "h"},
        {"Alt+Left in a game", game, Qt::ALT | Qt::Key_Left, {GAME_ZOR + "3", "levels"}, "main"},
    };
    for (const Row& row : rows) {
      for (const auto& [repeats, repeats_name] :
           {std::pair(Repeats::x11_pairs, "X pairs"), std::pair(Repeats::x11_flagged_pairs, "flagged X pairs"),
            std::pair(Repeats::wayland, "Wayland")}) {
        QTest::addRow("%s, %s", row.name, repeats_name)
            << row.setup << row.key << repeats << ulong{0} << row.screens << row.pressed_again;
      }
    }
    // X's clock has 32 bits and runs over after 49.7 days: the repeats of a
    // key held across the wrap are still repeats.
    QTest::newRow("O held across the wrap of X's clock")
        << main << QKeyCombination(Qt::Key_O) << Repeats::x11_pairs << ulong{0xFFFFFE00} << rows[0].screens
        << rows[0].pressed_again;
  }

  void a_held_key_acts_once() {
    QFETCH(Setup, setup);
    QFETCH(QKeyCombination, key);
    QFETCH(Repeats, repeats);
    QFETCH(ulong, pressed_at);
    QFETCH(QStringList, screens);
    QFETCH(QString, pressed_again);
    setup(*app_);
    ScreenLog log(*app_);
    const ulong released_at =
        hold_key(app_.get(), key, repeats, pressed_at == 0 ? next_input_time(1000) : pressed_at, [&] { log.note(); });
    QCOMPARE(log.screens(), screens);
    // Nor do the repeats type into the entry of the game they started.
    if (QLineEdit* entry = app_->guess_entry()) QCOMPARE(entry->text(), QString());
    QVERIFY(desktop_->dialogs().isEmpty());

    // Pressed again, the key acts again.
    send_timed_key(app_.get(), QEvent::KeyPress, key, later(released_at, 300));
    send_timed_key(app_.get(), QEvent::KeyRelease, key, later(released_at, 380));
    settle();
    QLineEdit* entry = app_->guess_entry();
    QCOMPARE(entry ? entry->text() : screen_on_show(*app_), pressed_again);
  }

  // Key events that X delivered in one read: the repeats of a held key
  // come in pairs, several pairs at once, the first of them after the
  // screen changed.
  void repeats_read_together_do_not_act_on_the_next_screen() {
    constexpr quint32 O_KEY_CODE = 32;  // where a PC keyboard's O is, to X
    ScreenLog log(*app_);
    const ulong pressed_at = next_input_time(1000);
    send_timed_key(app_.get(), QEvent::KeyPress, Qt::Key_O, pressed_at, false, O_KEY_CODE);
    log.note();
    QList<KeyReport> batch;
    for (int i = 0; i < 2; ++i) {
      const ulong time = pressed_at + REPEAT_DELAY_MS + i * REPEAT_INTERVAL_MS;
      batch << KeyReport{QEvent::KeyRelease, Qt::Key_O, time, false, O_KEY_CODE}
            << KeyReport{QEvent::KeyPress, Qt::Key_O, time, false, O_KEY_CODE};
    }
    send_as_one_x11_batch(keyboard_window(app_.get()), batch);
    log.note();
    QCOMPARE(log.screens(), (QStringList{"main", "levels"}));
  }

  // With the real dialogs: a held Return neither closes the dialog that it
  // opened nor, after it, acts on the next screen.
  void a_held_return_leaves_the_dialog_it_opened_open_data() {
    QTest::addColumn<QString>("lives_answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("screen_after");
    QTest::newRow("wrong guess") << "Hayır"
                                 << "Yanlış" << GAME_ZOR + "Sınırsız";
    QTest::newRow("game over") << "Evet"
                               << "Oyun Bitti"
                               << "main";
  }

  void a_held_return_leaves_the_dialog_it_opened_open() {
    QFETCH(QString, lives_answer);
    QFETCH(QString, title);
    QFETCH(QString, screen_after);
    QtDesktop real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", lives_answer));
    app->game().lose_life();  // one life left, where lives count
    app->game().lose_life();

    QStringList titles_seen;
    bool open_after_repeats = false;
    // The dialog's own event loop runs this; Return is still held.
    QWidget* const window = app.get();
    const ulong first_pressed_at = next_input_time(1000);
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      titles_seen << dialog->windowTitle();
      ulong time = first_pressed_at;
      for (int i = 0; i < REPEAT_COUNT; ++i) {
        time += i == 0 ? REPEAT_DELAY_MS : REPEAT_INTERVAL_MS;
        send_repeat(window, Qt::Key_Return, Repeats::x11_pairs, first_pressed_at, time);
      }
      open_after_repeats = QApplication::activeModalWidget() == dialog;
      send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, time + REPEAT_INTERVAL_MS);
      // Pressed afresh, Return closes it, and is held again for a while.
      QTimer::singleShot(0, [window, time] {
        const ulong pressed_at = time + 700;
        hold_key(window, Qt::Key_Return, Repeats::x11_pairs, pressed_at, [] {});
      });
    });
    QLineEdit* entry = app->guess_entry();
    type_text(entry, "yanlış");
    send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, first_pressed_at);
    settle();
    next_input_time(3000);

    QCOMPARE(titles_seen, QStringList{title});
    QVERIFY(open_after_repeats);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(screen_on_show(*app), screen_after);
  }

  // The release of the Return that opened a dialog may go to the game's
  // window, which the dialog already blocks, and Qt drops it there: a
  // desktop gives the dialog the keyboard a moment after it opens. Return
  // pressed afresh, however soon, is a new press and closes the dialog.
  void a_fresh_press_acts_though_its_last_release_was_lost_data() {
    QTest::addColumn<int>("after");
    QTest::newRow("at once") << 40;
    QTest::newRow("400 ms later") << 400;
    QTest::newRow("2 s later") << 2000;
  }

  void a_fresh_press_acts_though_its_last_release_was_lost() {
    QFETCH(int, after);
    QtDesktop real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", "Hayır"));
    QWidget* const window = app.get();

    bool closed_by_fresh_press = false;
    const ulong pressed_at = next_input_time(1000);
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      send_key_to(window->windowHandle(), QEvent::KeyRelease, Qt::Key_Return, pressed_at + 30);  // Qt drops it
      send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, pressed_at + 30 + after);
      QCoreApplication::processEvents();
      closed_by_fresh_press = QApplication::activeModalWidget() != dialog;
      if (!closed_by_fresh_press) QTimer::singleShot(0, dialog, &QWidget::close);
    });
    type_text(app->guess_entry(), "yanlış");
    send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, pressed_at);
    settle();
    next_input_time(3000);

    QVERIFY(closed_by_fresh_press);
  }

  // The release of a key that acted in another scene, the Return that
  // opened a dialog or closed it, goes neither to the dialog nor to the
  // event filters, where a screen reader's bridge hears of keys. A
  // modifier's release goes on, as does every release in its own scene.
  void a_release_after_the_scene_changed_is_unseen() {
    QtDesktop real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", "Hayır"));
    QWidget* const window = app.get();
    type_text(app->guess_entry(), "yanlış");

    KeyReleaseLog releases;
    QCoreApplication::instance()->installEventFilter(&releases);
    bool dialog_opened = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      dialog_opened = dialog != nullptr;
      if (!dialog) return;
      send_timed_key(window, QEvent::KeyRelease, Qt::SHIFT | Qt::Key_Return, next_input_time(70));
      send_timed_key(window, QEvent::KeyRelease, Qt::Key_Shift, next_input_time(30));
      send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, next_input_time(400));
    });
    send_timed_key(window, QEvent::KeyPress, Qt::Key_Shift, next_input_time(1000));
    send_timed_key(window, QEvent::KeyPress, Qt::SHIFT | Qt::Key_Return, next_input_time(100));
    settle();
    QVERIFY(dialog_opened);
    QVERIFY(!QApplication::activeModalWidget());
    send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, next_input_time(70));
    send_timed_key(window, QEvent::KeyPress, Qt::Key_A, next_input_time(300));
    send_timed_key(window, QEvent::KeyRelease, Qt::Key_A, next_input_time(70));
    settle();

    QCOMPARE(releases.keys(), (QStringList{"Shift", "A"}));
    QCOMPARE(app->guess_entry()->text(), QStringLiteral("a"));
  }

  // A key that the window system reports without its place is told by its
  // key code, which Shift changes: "1" pressed and "!" released. Pressed
  // again after the scene changed, it types as any fresh press does.
  void a_key_without_a_place_acts_when_pressed_again() {
    QVERIFY(open_game(*app_, "Zor", "Hayır"));
    QLineEdit* entry = app_->guess_entry();
    send_timed_key(app_.get(), QEvent::KeyPress, Qt::Key_1, next_input_time(1000));
    send_timed_key(app_.get(), QEvent::KeyPress, Qt::Key_Shift, next_input_time(60));
    send_timed_key(app_.get(), QEvent::KeyRelease, Qt::SHIFT | Qt::Key_Exclam, next_input_time(60));
    send_timed_key(app_.get(), QEvent::KeyRelease, Qt::Key_Shift, next_input_time(60));
    QCOMPARE(entry->text(), QStringLiteral("1"));
    desktop_->answer_yes_no(true);  // "Emin misin?": yes, show the answer
    send_timed_key(app_.get(), QEvent::KeyPress, Qt::CTRL | Qt::Key_G, next_input_time(300));
    send_timed_key(app_.get(), QEvent::KeyRelease, Qt::CTRL | Qt::Key_G, next_input_time(60));
    settle();
    QCOMPARE(desktop_->take_dialogs().size(), 2);  // the question, and the answer
    entry = app_->guess_entry();
    QVERIFY(entry);
    send_timed_key(app_.get(), QEvent::KeyPress, Qt::Key_1, next_input_time(300));
    send_timed_key(app_.get(), QEvent::KeyRelease, Qt::Key_1, next_input_time(60));
    QCOMPARE(entry->text(), QStringLiteral("1"));
  }

  // The second click lands where the first button and a button of the next
  // screen overlap, as it does for a user who clicks twice in one place;
  // `gap` is from press to press, as Qt tells a double click.
  void a_double_click_acts_once_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("double_click_interval");
    QTest::addColumn<QString>("screen");

    const Setup main = [](DiliziApp&) {};
    const Setup levels = [](DiliziApp& app) { click(button(app.container(), "Oyna")); };
    const Setup lives = [](DiliziApp& app) {
      click(button(app.container(), "Oyna"));
      click(button(app.container(), "Zor"));
    };
    const Setup game = [](DiliziApp& app) { QVERIFY(open_game(app, "Zor", "Evet")); };
    const QString hint = QStringLiteral("💡 İpucu Al (Tüm Adımları Göster)");
    QTest::newRow("Oyna, Kolay at 120 ms") << main << "Oyna" << "Kolay" << 120 << 400 << "levels";
    QTest::newRow("Oyna, Kolay at 350 ms") << main << "Oyna" << "Kolay" << 350 << 400 << "levels";
    QTest::newRow("Kaynakça, PDF") << main << "Kaynakça" << "📄 PDF'i İndir" << 150 << 400 << "references";
    QTest::newRow("Zor, Evet") << levels << "Zor" << "Evet" << 150 << 400 << "lives: zor";
    QTest::newRow("Evet, hint") << lives << "Evet" << hint << 150 << 400 << GAME_ZOR + "3";
    QTest::newRow("Hayır, show the answer") << lives << "Hayır" << "❓ Cevabı Göster" << 150 << 400
                                            << GAME_ZOR + "Sınırsız";
    QTest::newRow("← Çıkış, ← Ana Ekran") << game << "← Çıkış" << "← Ana Ekran" << 150 << 400 << "levels";
    // A desktop set to a slow double click, as for a player who clicks
    // slowly: the second click still belongs to the first.
    QTest::newRow("Oyna, Kolay at 1200 ms of 1500") << main << "Oyna" << "Kolay" << 1200 << 1500 << "levels";
    // Past the double-click time, a second click is a click of its own.
    QTest::newRow("Oyna, Kolay after the double-click time")
        << main << "Oyna" << "Kolay" << 600 << 400 << "lives: kolay";
  }

  void a_double_click_acts_once() {
    QFETCH(Setup, setup);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, gap);
    QFETCH(int, double_click_interval);
    QFETCH(QString, screen);
    const DoubleClickInterval interval(double_click_interval);
    const std::optional<QPoint> spot = spot_in_both(setup, first, second);
    QVERIFY2(spot, "the two buttons do not overlap");
    setup(*app_);
    settle();

    ScreenLog log(*app_);
    const ulong first_pressed_at = next_input_time(1000);
    send_click(app_.get(), *spot, first_pressed_at);
    log.note();
    send_click(app_.get(), *spot, first_pressed_at + gap);
    log.note();

    QCOMPARE(log.screens().constLast(), screen);
    QCOMPARE(log.screens().size(), gap < double_click_interval ? 2 : 3);
    QVERIFY(desktop_->dialogs().isEmpty());
    if (app_->guess_entry()) QCOMPARE(app_->game().hint_used(), false);
  }

  // The release of a dropped second click, dropped too, may never reach the
  // window: released while a dialog that a key opened blocks the window,
  // Qt drops it there, or the window system never reports it. The next click
  // still acts, its release included.
  void a_click_acts_after_the_lost_release_of_a_dropped_click_data() {
    QTest::addColumn<bool>("dialog_in_between");
    QTest::newRow("released while a dialog blocked the window") << true;
    QTest::newRow("release never reported") << false;
  }

  void a_click_acts_after_the_lost_release_of_a_dropped_click() {
    QFETCH(bool, dialog_in_between);
    const Setup lives = [](DiliziApp& app) {
      click(button(app.container(), "Oyna"));
      click(button(app.container(), "Zor"));
    };
    const std::optional<QPoint> spot = spot_in_both(lives, "Hayır", "❓ Cevabı Göster");
    QVERIFY2(spot, "the two buttons do not overlap");
    QtDesktop real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    lives(*app);
    settle();
    QWidget* const window = app.get();

    // The titles of the dialogs that opened, each closed once seen.
    QStringList dialogs;
    const auto close_next_dialog = [&dialogs](const std::function<void()>& while_open) {
      QTimer::singleShot(0, [&dialogs, while_open] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        dialogs << dialog->windowTitle();
        while_open();
        dialog->close();
      });
    };

    send_click(window, *spot, next_input_time(1000));
    settle();
    QCOMPARE(screen_on_show(*app), GAME_ZOR + "Sınırsız");
    send_mouse(window, *spot, QEvent::MouseButtonPress, next_input_time(80));  // the second click, dropped
    if (dialog_in_between) {
      close_next_dialog([&] { send_mouse(window, *spot, QEvent::MouseButtonRelease, next_input_time(100)); });
      send_timed_key(window, QEvent::KeyPress, Qt::CTRL | Qt::Key_G, next_input_time(100));
      settle();
      send_timed_key(window, QEvent::KeyRelease, Qt::CTRL | Qt::Key_G, next_input_time(100));
      QCOMPARE(dialogs, QStringList{"Emin misin?"});
    }

    ColorButton* show_answer = game_screen(*app).show_answer;
    QVERIFY(show_answer);
    close_next_dialog([] {});
    send_click(window, geometry_in_window(show_answer).center(), next_input_time(1000));
    settle();
    QCOMPARE(dialogs.size(), dialog_in_between ? 2 : 1);
    QCOMPARE(dialogs.constLast(), QStringLiteral("Emin misin?"));
    QCOMPARE(screen_on_show(*app), GAME_ZOR + "Sınırsız");
  }

  // What is no double click of a click that changed the screen acts at
  // once: a click elsewhere, or any click after a key changed the screen.
  void a_click_that_is_no_such_double_click_acts_data() {
    QTest::addColumn<bool>("first_by_key");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("double_click_interval");
    QTest::addColumn<QString>("screen");
    QTest::newRow("Oyna clicked, then ← Ana Ekran") << false << "← Ana Ekran" << 400 << "main";
    QTest::newRow("Oyna clicked, then ← Ana Ekran, with 1500 ms") << false << "← Ana Ekran" << 1500 << "main";
    QTest::newRow("Enter pressed, then Kolay") << true << "Kolay" << 400 << "lives: kolay";
    QTest::newRow("Enter pressed, then Kolay, with 1500 ms") << true << "Kolay" << 1500 << "lives: kolay";
  }

  void a_click_that_is_no_such_double_click_acts() {
    QFETCH(bool, first_by_key);
    QFETCH(QString, second);
    QFETCH(int, double_click_interval);
    QFETCH(QString, screen);
    const DoubleClickInterval interval(double_click_interval);
    settle();
    ColorButton* play = button(app_->container(), "Oyna");
    QVERIFY(play);
    if (first_by_key) {
      send_timed_key(app_.get(), QEvent::KeyPress, Qt::Key_Return, next_input_time(1000));
      send_timed_key(app_.get(), QEvent::KeyRelease, Qt::Key_Return, next_input_time(40));
    } else {
      send_click(app_.get(), geometry_in_window(play).center(), next_input_time(1000));
    }
    settle();
    QCOMPARE(screen_on_show(*app_), QStringLiteral("levels"));
    ColorButton* second_button = button(app_->container(), second);
    QVERIFY(second_button);
    send_click(app_.get(), geometry_in_window(second_button).center(), next_input_time(300));
    settle();
    QCOMPARE(screen_on_show(*app_), screen);
  }
};

DILIZI_TEST_MAIN(HeldInputTest)
#include "held_input_test.moc"
