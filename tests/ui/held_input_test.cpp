// A key or a click meant for one screen never acts on the next. A held key
// is sent as a keyboard sends it, with the times the window system gives
// each event: X reports every repeat as a release and a press at the same
// time and sets Qt's repeat flag only now and then; other systems send
// presses alone, flagged. A double click is two clicks a moment apart. The
// screens that the window passes through are counted.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cstring>

#include "dilizi_app.h"
#include "input_guard.h"
#include "scripted_platform.h"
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
  flagged_presses,    // presses alone, flagged
};

constexpr int REPEAT_DELAY_MS = 500;
constexpr int REPEAT_INTERVAL_MS = 33;
constexpr int REPEAT_COUNT = 20;

// Holds `key` down through its repeats, then lets it go, calling `after`
// after every event.
void hold_key(QWidget* window, QKeyCombination key, Repeats repeats, const std::function<void()>& after) {
  send_timed_key(window, QEvent::KeyPress, key, next_input_time(1000), false);
  after();
  for (int i = 0; i < REPEAT_COUNT; ++i) {
    const ulong time = next_input_time(i == 0 ? REPEAT_DELAY_MS : REPEAT_INTERVAL_MS);
    const bool flagged = repeats != Repeats::x11_pairs;
    if (repeats != Repeats::flagged_presses) {
      send_timed_key(window, QEvent::KeyRelease, key, time, flagged);
      after();
    }
    send_timed_key(window, QEvent::KeyPress, key, time, flagged);
    after();
  }
  send_timed_key(window, QEvent::KeyRelease, key, next_input_time(REPEAT_INTERVAL_MS), false);
  after();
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

// A mouse button event at `point` of `widget`'s window, at `time`.
void send_mouse(QWidget* window, QPoint point, QEvent::Type type, ulong time) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  qt_handleMouseEvent(window->windowHandle(), point, window->mapToGlobal(point), held, Qt::LeftButton, type,
                      Qt::NoModifier, static_cast<int>(time));
}

const QString GAME_ZOR = QStringLiteral("game: Seviye: ZOR | Kalan: 51 | \u2764\uFE0F Can: ");

using Setup = std::function<void(DiliziApp&)>;

// A window whose dialogs are Qt's own, modal in a nested event loop as the
// program's are, shown and active; null when it did not become active.
std::unique_ptr<DiliziApp> active_window(QtPlatform& dialogs) {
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
            std::pair(Repeats::flagged_presses, "flagged presses")}) {
        QTest::addRow("%s, %s", row.name, repeats_name)
            << row.setup << row.key << repeats << row.screens << row.pressed_again;
      }
    }
  }

  void a_held_key_acts_once() {
    QFETCH(Setup, setup);
    QFETCH(QKeyCombination, key);
    QFETCH(Repeats, repeats);
    QFETCH(QStringList, screens);
    QFETCH(QString, pressed_again);
    setup(*app_);
    ScreenLog log(*app_);
    hold_key(app_.get(), key, repeats, [&] { log.note(); });
    QCOMPARE(log.screens(), screens);
    // Nor do the repeats type into the entry of the game they started.
    if (QLineEdit* entry = app_->guess_entry()) QCOMPARE(entry->text(), QString());
    QVERIFY(platform_->dialogs().isEmpty());

    // Pressed again, the key acts again.
    send_timed_key(app_.get(), QEvent::KeyPress, key, next_input_time(1000), false);
    send_timed_key(app_.get(), QEvent::KeyRelease, key, next_input_time(80), false);
    settle();
    QLineEdit* entry = app_->guess_entry();
    QCOMPARE(entry ? entry->text() : screen_on_show(*app_), pressed_again);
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
    QtPlatform real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", lives_answer));
    app->game().lose_life();  // one life left, where lives count
    app->game().lose_life();

    QStringList titles_seen;
    bool open_after_repeats = false;
    // The dialog's own event loop runs this; Return is still held.
    QWidget* const window = app.get();
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      titles_seen << dialog->windowTitle();
      for (int i = 0; i < REPEAT_COUNT; ++i) {
        const ulong time = next_input_time(i == 0 ? REPEAT_DELAY_MS : REPEAT_INTERVAL_MS);
        send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, time, false);
        send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, time, false);
        QCoreApplication::processEvents();
      }
      open_after_repeats = QApplication::activeModalWidget() == dialog;
      send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, next_input_time(REPEAT_INTERVAL_MS), false);
      // Pressed afresh, Return closes it, and is held again for a while.
      QTimer::singleShot(0, [window] {
        send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, next_input_time(700), false);
        for (int i = 0; i < REPEAT_COUNT; ++i) {
          const ulong time = next_input_time(i == 0 ? REPEAT_DELAY_MS : REPEAT_INTERVAL_MS);
          send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, time, false);
          send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, time, false);
        }
        send_timed_key(window, QEvent::KeyRelease, Qt::Key_Return, next_input_time(REPEAT_INTERVAL_MS), false);
      });
    });
    QLineEdit* entry = app->guess_entry();
    type_text(entry, "yanlış");
    send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, next_input_time(1000), false);
    settle();

    QCOMPARE(titles_seen, QStringList{title});
    QVERIFY(open_after_repeats);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(screen_on_show(*app), screen_after);
  }

  // A real keyboard's release goes to the window that has the focus, and Qt
  // drops it while a modal dialog blocks that window: so the release of the
  // Return that opened a dialog is often never seen. Pressed again a while
  // later, Return is a new press and closes the dialog; at once, it could
  // still be the key held down, and does not.
  void a_key_let_go_unseen_behind_a_dialog_acts_when_pressed_again() {
    QtPlatform real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", "Hayır"));
    QWidget* const window = app.get();

    bool open_after_quick_press = false;
    bool closed_by_later_press = false;
    const ulong pressed_at = next_input_time(1000);
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, pressed_at + 300, false);
      QCoreApplication::processEvents();
      open_after_quick_press = QApplication::activeModalWidget() == dialog;
      send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, pressed_at + 1500, false);
      QCoreApplication::processEvents();
      closed_by_later_press = QApplication::activeModalWidget() != dialog;
      if (!closed_by_later_press) QTimer::singleShot(0, dialog, &QWidget::close);
    });
    type_text(app->guess_entry(), "yanlış");
    send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, pressed_at, false);  // its release is lost
    settle();
    next_input_time(2000);

    QVERIFY(open_after_quick_press);
    QVERIFY(closed_by_later_press);
  }

  // On X11 the guard reads the server's releases before Qt drops the one
  // meant for the blocked window: Return pressed again at once is a new
  // press, and closes the dialog.
  void a_key_let_go_behind_a_dialog_on_x11_acts_when_pressed_again_at_once() {
    QtPlatform real_dialogs;
    const auto app = active_window(real_dialogs);
    QVERIFY(app);
    QVERIFY(open_game(*app, "Zor", "Hayır"));
    QWidget* const window = app.get();

    constexpr quint32 RETURN_KEY_CODE = 36;  // where a PC keyboard's Return is, to X
    const auto send_return = [&](ulong time) {
      send_timed_key(window, QEvent::KeyPress, Qt::Key_Return, time, false, RETURN_KEY_CODE);
    };
    bool closed_by_quick_press = false;
    const ulong pressed_at = next_input_time(1000);
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      // The X server's release of the first Return, which Qt drops.
      unsigned char release[32] = {3, RETURN_KEY_CODE};
      const quint32 released_at = pressed_at + 80;
      std::memcpy(release + 4, &released_at, sizeof released_at);
      x11_key_releases().nativeEventFilter("xcb_generic_event_t", release, nullptr);
      send_return(pressed_at + 300);
      QCoreApplication::processEvents();
      closed_by_quick_press = QApplication::activeModalWidget() != dialog;
      if (!closed_by_quick_press) QTimer::singleShot(0, dialog, &QWidget::close);
    });
    type_text(app->guess_entry(), "yanlış");
    send_return(pressed_at);
    settle();
    next_input_time(2000);

    QVERIFY(closed_by_quick_press);
  }

  // The second click lands where the first button and a button of the next
  // screen overlap, as it does for a user who clicks twice in one place.
  void a_click_right_after_a_change_of_screen_does_nothing_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("screen");

    const Setup main = [](DiliziApp&) {};
    const Setup levels = [](DiliziApp& app) { click(button(app.container(), "Oyna")); };
    const Setup lives = [](DiliziApp& app) {
      click(button(app.container(), "Oyna"));
      click(button(app.container(), "Zor"));
    };
    const Setup game = [](DiliziApp& app) { QVERIFY(open_game(app, "Zor", "Evet")); };
    const QString hint = QStringLiteral("💡 İpucu Al (Tüm Adımları Göster)");
    QTest::newRow("Oyna, Kolay at 50 ms") << main << "Oyna" << "Kolay" << 50 << "levels";
    QTest::newRow("Oyna, Kolay at 350 ms") << main << "Oyna" << "Kolay" << 350 << "levels";
    QTest::newRow("Kaynakça, PDF") << main << "Kaynakça" << "📄 PDF'i İndir" << 150 << "references";
    QTest::newRow("Zor, Evet") << levels << "Zor" << "Evet" << 150 << "lives: zor";
    QTest::newRow("Evet, hint") << lives << "Evet" << hint << 150 << GAME_ZOR + "3";
    QTest::newRow("Hayır, show the answer") << lives << "Hayır" << "❓ Cevabı Göster" << 150 << GAME_ZOR + "Sınırsız";
    QTest::newRow("← Çıkış, ← Ana Ekran") << game << "← Çıkış" << "← Ana Ekran" << 150 << "levels";
    // Past the double-click time, a second click is a click of its own.
    QTest::newRow("Oyna, Kolay after the double-click time") << main << "Oyna" << "Kolay" << 600 << "lives: kolay";
  }

  void a_click_right_after_a_change_of_screen_does_nothing() {
    QFETCH(Setup, setup);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, gap);
    QFETCH(QString, screen);
    setup(*app_);
    settle();
    ColorButton* first_button = button(app_->container(), first);
    QVERIFY(first_button);
    const QRect first_place = geometry_in_window(first_button);
    move_pointer(first_button, first_button->rect().center());

    ScreenLog log(*app_);
    send_mouse(app_.get(), first_place.center(), QEvent::MouseButtonPress, next_input_time(1000));
    send_mouse(app_.get(), first_place.center(), QEvent::MouseButtonRelease, next_input_time(70));
    log.note();
    ColorButton* second_button = button(app_->container(), second);
    QVERIFY(second_button);
    const QRect overlap = first_place & geometry_in_window(second_button);
    QVERIFY2(!overlap.isEmpty(), "the two buttons do not overlap");
    send_mouse(app_.get(), overlap.center(), QEvent::MouseButtonPress, next_input_time(gap));
    send_mouse(app_.get(), overlap.center(), QEvent::MouseButtonRelease, next_input_time(70));
    log.note();

    QCOMPARE(log.screens().constLast(), screen);
    const bool double_click = gap < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QCOMPARE(log.screens().size(), double_click ? 2 : 3);
    QVERIFY(platform_->dialogs().isEmpty());
    if (app_->guess_entry()) QCOMPARE(app_->game().hint_used(), false);
  }

};

DILIZI_TEST_MAIN(HeldInputTest)
#include "held_input_test.moc"
