#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "dilizi_app.h"
#include "platform.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);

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
