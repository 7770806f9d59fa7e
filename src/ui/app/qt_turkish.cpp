// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_turkish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace dilizi {

namespace {

const QLocale TURKISH(QLocale::Turkish, QLocale::Turkey);

// Qt 6 asks for the file dialog's "Folder", "Drive", "Shortcut" and
// "Unknown" in the context QAbstractFileIconProvider, where Qt 5 asked in
// QFileDialog. The Turkish catalogue of Qt 6.4 (Debian 12's
// qt6-translations-l10n) still has them only under QFileDialog, so the
// dialog's "Tür" column said "Folder"; Qt 6.8's catalogue has both. This
// translator answers the new context from the old one, and only where the
// catalogue, consulted before it, has no answer of its own.
class FileTypeNames final : public QTranslator {
 public:
  FileTypeNames(const QTranslator* catalogue, QObject* parent) : QTranslator(parent), catalogue_(catalogue) {}

  QString translate(const char* context, const char* source_text, const char* disambiguation,
                    int n) const override {
    if (!catalogue_ || qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    return catalogue_->translate("QFileDialog", source_text, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  QPointer<const QTranslator> catalogue_;
};

}  // namespace

void speak_turkish_in_qt() {
  static QPointer<QCoreApplication> done_for;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || done_for == application) return;
  done_for = application;

  // The save dialog names a file's type by its MIME type's comment in the
  // default locale's language ("PDF belgesi", not "PDF document"). The game
  // formats no numbers or dates of its own through the locale.
  QLocale::setDefault(TURKISH);

  auto* catalogue = new QTranslator(application);
  if (!catalogue->load(TURKISH, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete catalogue;
    return;
  }
  // The translator installed last is asked first.
  QCoreApplication::installTranslator(new FileTypeNames(catalogue, application));
  QCoreApplication::installTranslator(catalogue);
}

}  // namespace dilizi
