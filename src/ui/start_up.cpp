/*
 * Creates the application, the translator, the platform and the window as locals, in an order that
 * matters: each is destroyed in reverse, so the window goes first and the application last. The
 * event loop's exit code becomes the result.
 */
#include "start_up.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "dilizi_app.h"
#include "platform.h"

namespace dilizi {

int run_game(int& argc, char* argv[], const std::function<void(DiliziApp&)>& on_shown) {
  QApplication application(argc, argv);

  // Dialog buttons, the file dialog and the entry's menu speak Turkish too.
  QTranslator qt_turkish;
  if (qt_turkish.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_turkish);
  }

  QtPlatform platform;
  DiliziApp window(platform);
  window.show();
  if (on_shown) on_shown(window);
  return QApplication::exec();
}

}  // namespace dilizi
