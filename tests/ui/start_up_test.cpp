// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game started as the program starts it, several times in one process,
// as tests may start it: each application finds nothing left of the one
// before, whose shared objects went with it. The switch that joins Qt to the
// accessibility bus stays the game's: a program it starts afterwards, as the
// browser of a link, finds the environment as the player left it.

#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "dilizi_app.h"
#include "look.h"
#include "start_up.h"
#include "text_layout.h"
#include "window_driver.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

constexpr char ACCESSIBILITY_SWITCH[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

// The switch as the player set it before each start: not at all, or to a
// value of their own, which is theirs to hand on.
const std::optional<QByteArray> PLAYERS_SWITCH[] = {std::nullopt, std::nullopt, QByteArrayLiteral("0")};

// What an application shared among its widgets, kept past its end.
struct LeftBehind {
  QPointer<QStyle> entry_style;
  std::weak_ptr<const LaidOutText> title_layout;
};

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 public:
  StartUpTest(DiliziApp& window, LeftBehind& left_behind, std::optional<QByteArray> players_switch)
      : window_(window), left_behind_(left_behind), players_switch_(std::move(players_switch)) {}

 private slots:
  void aProgramStartedAfterwardsFindsTheSwitchAsThePlayerLeftIt() {
    QProcess child;
    child.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("printf %s \"${%1-(none)}\"").arg(ACCESSIBILITY_SWITCH)});
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), players_switch_.value_or("(none)"));
  }

  void nothingOfTheApplicationBeforeIsLeft() {
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
    const std::shared_ptr<const LaidOutText> title_layout =
        shared_layout(QStringLiteral("DİLİZİ"), helvetica(24, FontStyle::bold), 0);
    QVERIFY(title_layout);
    QVERIFY(!left_behind_.title_layout.lock());
    QVERIFY(!left_behind_.entry_style);

    QVERIFY(open_game(window_, "Zor", "Hayır"));
    QLineEdit* entry = window_.guess_entry();
    QVERIFY(entry);
    QStyle* style = entry->style();
    QCOMPARE(style->parent(), QCoreApplication::instance());
    // The entry paints its own cursor, and asks its style for none.
    QCOMPARE(style->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, entry), 0);

    left_behind_ = {style, title_layout};
  }

 private:
  DiliziApp& window_;
  LeftBehind& left_behind_;
  const std::optional<QByteArray> players_switch_;
};

int main(int argc, char* argv[]) {
  // No session bus, whatever the desktop the test runs in has: Qt then has
  // no accessibility bus to look for, and the switch goes at once. With one,
  // the X11 tests play the game as a screen reader's user does.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  qunsetenv("DISPLAY");
  LeftBehind left_behind;
  int failures = 0;
  for (const std::optional<QByteArray>& players_switch : PLAYERS_SWITCH) {
    if (players_switch) {
      qputenv(ACCESSIBILITY_SWITCH, *players_switch);
    } else {
      qunsetenv(ACCESSIBILITY_SWITCH);
    }
    run_game([&](DiliziApp& window) {
      StartUpTest test(window, left_behind, players_switch);
      failures += QTest::qExec(&test, argc, argv);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
  }
  return failures == 0 ? 0 : 1;
}

#include "start_up_test.moc"
