#include <QApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "dilizi_app.h"
#include "platform.h"
#include "window_icon.h"

namespace {

// What Qt says while it connects to the display, held back until it is known
// whether a window can be opened at all.
QList<std::pair<QtMsgType, QString>> start_up_messages;

// Qt ends the process with an abort, after a screenful of advice, when it
// finds no display to open a window on. The game says so in one line of its
// own instead and ends with status 1.
void refuse_without_a_display(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    start_up_messages.append({type, message});
    return;
  }
  std::fputs("dilizi: oyun penceresi açılamadı: bağlanılabilecek bir ekran yok.\n", stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int, char*[]) {
  // The game takes no command-line arguments; Qt's own (-reverse, -style,
  // -platform) would otherwise change how it looks and where it runs.
  static int argument_count = 1;
  static char program_name[] = "dilizi";
  static char* arguments[] = {program_name, nullptr};
  const QtMessageHandler previous_handler = qInstallMessageHandler(refuse_without_a_display);
  QApplication application(argument_count, arguments);
  qInstallMessageHandler(previous_handler);
  for (const auto& [type, message] : start_up_messages) qt_message_output(type, {}, message);
  start_up_messages.clear();

  // Docks and task switchers match the window to its desktop entry by this
  // name, and show the game's own icon for it and its dialogs.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.dilizi.Dilizi"));
  QApplication::setWindowIcon(dilizi::window_icon());

  // Dialog buttons, the file dialog and the entry's menu speak Turkish too.
  QTranslator qt_turkish;
  if (qt_turkish.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_turkish);
  }

  dilizi::QtPlatform platform;
  dilizi::DiliziApp window(platform);
  window.show();
  return QApplication::exec();
}
