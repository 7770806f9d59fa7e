// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which platform the game asks Qt for, and whether its windows go without a
// maximum, as the environment of a desktop session and the Qt version
// decide: one row a session the game was tried in.

#include <QTest>

#include <optional>

#include "platform_choice.h"

using dilizi::DesktopSession;
using dilizi::preferred_platform;
using dilizi::windows_need_no_maximum;

namespace {

const QVersionNumber DEBIAN_12_QT(6, 4, 2);
const QVersionNumber DEBIAN_13_QT(6, 8, 2);

// What a session sets; an empty value stands for a variable left unset.
struct Environment {
  QByteArray session_type;
  QByteArray current_desktop;
  QByteArray wayland_display;
  QByteArray display;
  QByteArray qpa_platform;
};

void set_or_unset(const char* name, const QByteArray& value) {
  if (value.isEmpty()) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

void enter(const Environment& environment) {
  set_or_unset("XDG_SESSION_TYPE", environment.session_type);
  set_or_unset("XDG_CURRENT_DESKTOP", environment.current_desktop);
  set_or_unset("WAYLAND_DISPLAY", environment.wayland_display);
  set_or_unset("DISPLAY", environment.display);
  set_or_unset("QT_QPA_PLATFORM", environment.qpa_platform);
}

}  // namespace

Q_DECLARE_METATYPE(Environment)

class PlatformChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void each_session_gets_its_platform_and_sizes_data() {
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QVersionNumber>("qt");
    QTest::addColumn<QByteArray>("platform");  // empty: Qt's own choice
    QTest::addColumn<bool>("no_maximum_on_wayland");

    const Environment gnome{"wayland", "GNOME", "wayland-0", ":0", {}};
    const Environment kde{"wayland", "KDE", "wayland-0", ":1", {}};
    const Environment weston{"wayland", {}, "wayland-1", {}, {}};

    // Before Qt 6.8 GNOME opens message boxes away from a Wayland window;
    // through XWayland it frames the game as its own and attaches them.
    QTest::newRow("gnome_qt64") << gnome << DEBIAN_12_QT << QByteArray("xcb;wayland") << true;
    QTest::newRow("ubuntu_gnome_qt64") << Environment{"wayland", "ubuntu:GNOME", "wayland-0", ":0", {}}
                                       << DEBIAN_12_QT << QByteArray("xcb;wayland") << true;
    QTest::newRow("gnome_by_wayland_display_alone_qt64")
        << Environment{{}, "GNOME", "wayland-0", ":0", {}} << DEBIAN_12_QT << QByteArray("xcb;wayland") << true;
    // KWin centres the boxes on Wayland too, and XWayland would blur a
    // scaled screen.
    QTest::newRow("kde_qt64") << kde << DEBIAN_12_QT << QByteArray() << true;
    // Qt 6.8 attaches boxes on both. Only where KWin draws the frame may the
    // windows keep their maximum.
    QTest::newRow("gnome_qt68") << gnome << DEBIAN_13_QT << QByteArray() << true;
    QTest::newRow("kde_qt68") << kde << DEBIAN_13_QT << QByteArray() << false;
    QTest::newRow("ubuntu_kde_qt68") << Environment{"wayland", "ubuntu:KDE", "wayland-0", ":1", {}} << DEBIAN_13_QT
                                     << QByteArray() << false;
    // The player's word, a session without XWayland, an X11 session and
    // other compositors are left to Qt.
    QTest::newRow("gnome_platform_named_qt64") << Environment{"wayland", "GNOME", "wayland-0", ":0", "wayland"}
                                               << DEBIAN_12_QT << QByteArray() << true;
    QTest::newRow("gnome_without_xwayland_qt64")
        << Environment{"wayland", "GNOME", "wayland-0", {}, {}} << DEBIAN_12_QT << QByteArray() << true;
    QTest::newRow("gnome_on_x11_qt64") << Environment{"x11", "GNOME", {}, ":0", {}} << DEBIAN_12_QT << QByteArray()
                                       << true;
    QTest::newRow("weston_qt64") << weston << DEBIAN_12_QT << QByteArray() << true;
    QTest::newRow("weston_qt68") << weston << DEBIAN_13_QT << QByteArray() << true;
  }
  void each_session_gets_its_platform_and_sizes() {
    QFETCH(Environment, environment);
    QFETCH(QVersionNumber, qt);
    QFETCH(QByteArray, platform);
    QFETCH(bool, no_maximum_on_wayland);

    enter(environment);
    const DesktopSession session = DesktopSession::from_environment();
    QCOMPARE(preferred_platform(session, qt).value_or(QByteArray()), platform);
    QCOMPARE(windows_need_no_maximum(session, qt, QStringLiteral("wayland")), no_maximum_on_wayland);
    // On X11 the window manager keeps a fixed window fixed.
    QVERIFY(!windows_need_no_maximum(session, qt, QStringLiteral("xcb")));
  }
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
