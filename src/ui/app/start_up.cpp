// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "start_up.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLibraryInfo>
#include <QList>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "dilizi_app.h"
#include "desktop.h"
#include "platform_choice.h"
#include "qt_turkish.h"
#include "window_icon.h"

namespace dilizi {

namespace {

// Tells Qt to join the accessibility bus whether or not a screen reader
// runs.
constexpr char ACCESSIBILITY_SWITCH[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";

// Whether Qt's bridge to the accessibility bus, made after this, is done
// with the switch as soon as it is made. Qt 6.4 and 6.8 read the switch once,
// when the bridge first finds the accessibility bus registered: at once,
// where it is registered already, and never without a session bus. Where the
// accessibility bus comes only later, Qt reads the switch then.
bool switch_is_read_at_once() {
  const QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.isConnected()) return true;
  const QDBusConnectionInterface* bus = session.interface();
  return bus && bus->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
}

// A message of Qt's, kept with its category so that it reads as Qt would
// have printed it.
struct HeldBackMessage {
  QtMsgType type;
  QByteArray category;
  QString text;

  QMessageLogContext context() const { return {nullptr, 0, nullptr, category.constData()}; }
};

// What Qt says while it connects to the display, held back until it is known
// whether a window can be opened at all.
QList<HeldBackMessage> start_up_messages;

HeldBackMessage held_back(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  return {type, context.category ? QByteArray(context.category) : QByteArrayLiteral("default"), text};
}

// Qt gives no sign but its words that a platform found no display: these
// are the X11 and the Wayland platform's. Words not recognised here leave
// the explaining to Qt, never to a guess of the game's.
bool says_display_is_unreachable(const HeldBackMessage& message) {
  return (message.category == "qt.qpa.xcb" && message.text.startsWith(u"could not connect to display")) ||
         (message.category == "default" && message.text.startsWith(u"Failed to create wl_display"));
}

// Qt closes each platform it gives up on with these words: it could not
// find the platform, or could not load it. Qt 6.5 and later say something
// more first when the X11 platform fails, a guess about a library that
// counts as no platform given up.
bool says_platform_is_given_up(const HeldBackMessage& message) {
  return message.category == "qt.qpa.plugin" && (message.text.startsWith(u"Could not load the Qt platform plugin") ||
                                                 message.text.startsWith(u"Could not find the Qt platform plugin"));
}

// Whether Qt gave up only because no display could be reached.
bool no_display_is_reachable(const HeldBackMessage& fatal) {
  // Other fatal messages come from a platform that was found and started.
  if (!fatal.text.contains(u"no Qt platform plugin could be initialized")) return false;
  // Each platform given up must have said before that it found no display:
  // a missing platform is not a missing display.
  bool display_unreachable = false;
  int platforms_given_up = 0;
  for (const HeldBackMessage& message : start_up_messages) {
    if (says_display_is_unreachable(message)) {
      display_unreachable = true;
    } else if (says_platform_is_given_up(message)) {
      if (!display_unreachable) return false;
      display_unreachable = false;
      ++platforms_given_up;
    }
  }
  return platforms_given_up > 0;
}

void print_as_qt_would(const HeldBackMessage& message) {
  QString line = qFormatLogMessage(message.type, message.context(), message.text);
  // Qt's reason for giving up ends in line breaks of its own.
  while (line.endsWith(u'\n')) line.chop(1);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// Qt ends the process with an abort when it cannot start. Where no display
// can be reached, the game says so in one line of its own instead of Qt's
// screenful of advice; for any other reason it passes on Qt's words, which
// are the only ones that name it. Either way it ends with status 1.
void stop_where_qt_cannot_start(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const HeldBackMessage message = held_back(type, context, text);
  if (type != QtFatalMsg) {
    start_up_messages.append(message);
    return;
  }
  if (no_display_is_reachable(message)) {
    std::fputs("dilizi: oyun penceresi açılamadı: bağlanılabilecek bir ekran yok.\n", stderr);
  } else {
    std::fputs("dilizi: oyun penceresi açılamadı:\n", stderr);
    for (const HeldBackMessage& earlier : start_up_messages) print_as_qt_would(earlier);
    print_as_qt_would(message);
  }
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

int run_game(const std::function<void(DiliziApp&)>& on_shown) {
  // Qt's own options (-reverse, -style, -platform) would otherwise change
  // how the game looks and where it runs: Qt is given only the platform
  // that suits the desktop, where the player named none. Qt keeps them, and
  // takes out those it read, for as long as the application lives.
  char program_name[] = "dilizi";
  char platform_option[] = "-platform";
  QByteArray platform_name;
  char* arguments[] = {program_name, nullptr, nullptr, nullptr};
  int argument_count = 1;
  if (const auto preferred = preferred_platform(DesktopSession::from_environment(), QLibraryInfo::version())) {
    platform_name = *preferred;
    arguments[1] = platform_option;
    arguments[2] = platform_name.data();
    argument_count = 3;
  }
  // Qt connects to the accessibility bus only if a screen reader runs when
  // the program starts, and never looks again: a player who starts one
  // later would hear nothing. Told to connect whenever the bus is there, as
  // other desktop programs do, Qt takes about a millisecond more before the
  // first paint, and screen readers may come and go. The switch is the
  // game's alone: it is taken out of the environment again once Qt has read
  // it, so that no program the game starts, the browser of a link, finds it.
  const bool switched_here = !qEnvironmentVariableIsSet(ACCESSIBILITY_SWITCH);
  if (switched_here) qputenv(ACCESSIBILITY_SWITCH, "1");
  // A screen reader asks after the objects of a screen or dialog that has
  // just gone, as it takes the events that told of their going (Orca 48
  // asks some thousands of times a game), and Qt's bridge answers that they are
  // gone and warns of each question. Nothing is wrong, and nothing of it
  // is the player's concern; QT_LOGGING_RULES still brings it back.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
  const QtMessageHandler previous_handler = qInstallMessageHandler(stop_where_qt_cannot_start);
  Application application(argument_count, arguments);
  qInstallMessageHandler(previous_handler);
  if (switched_here) {
    // The bridge is made when accessibility is first asked about, which
    // this does now; the switch stays for as long as Qt may still read it.
    const bool read_at_once = switch_is_read_at_once();
    QAccessible::isActive();
    if (read_at_once) qunsetenv(ACCESSIBILITY_SWITCH);
  }
  for (const HeldBackMessage& message : start_up_messages) {
    qt_message_output(message.type, message.context(), message.text);
  }
  start_up_messages.clear();

  // Docks and task switchers match the window to its desktop entry by this
  // name, and show the game's own icon for it and its dialogs.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.dilizi.dilizi"));
  QApplication::setWindowIcon(window_icon());

  speak_turkish_in_qt();

  QtDesktop desktop;
  DiliziApp window(desktop);
  window.show();
  if (on_shown) on_shown(window);
  return QApplication::exec();
}

}  // namespace dilizi
