// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

namespace dilizi {

namespace {

// Qt's file dialog reads its folders and its view from the user's settings
// when it opens and writes them to ~/.config/QtProject.conf when it is
// destroyed; the game reads no settings and keeps nothing between runs. The
// dialog asks for the native format whatever the default format is, so the
// native format's settings, the user's and the system's, are sent to a
// folder that cannot exist because a file stands in its place. Before it
// writes, QSettings creates the folder, tries a temporary file and takes a
// lock file beside the settings; none of these can be made there, so it
// writes nothing at all, and finds nothing to read.
void keep_no_settings() {
  static const bool installed = [] {
    const QString no_folder = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, no_folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, no_folder);
    return true;
  }();
  Q_UNUSED(installed);
}

// Where the player keeps their documents: the desktop's documents folder
// (~/Belgeler or ~/Documents, as the desktop names it) where it exists,
// else the home folder. Never the working directory, which is Qt's choice
// when it is given none: started from a terminal or by `make run`, that is
// wherever the game happened to be started.
QString starting_folder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Qt writes the sizes and dates of the dialog's entries in the system's
// locale, which names the months in English ("4 Jan 2027") on a desktop
// that is not Turkish. This model writes them in the default locale,
// Turkish like every text of the game ("4.01.2027 02:02", "54,02 KiB"); a
// model rather than a delegate, so that a screen reader hears what is shown.
class TurkishSizesAndDates final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    constexpr int SIZE_COLUMN = 1;
    constexpr int DATE_COLUMN = 3;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (index.column() == SIZE_COLUMN && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
    if (index.column() == DATE_COLUMN) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

// The detail view gives the name column what its other columns leave, and
// each of those the width of its heading and its entries: Qt sizes them for
// English words and lets the last one, "Değiştirilme Tarihi", take what
// remains, which in a dialog of the default width cut it and its dates short.
void fit_detail_columns(QFileDialog& dialog) {
  auto* details = dialog.findChild<QTreeView*>();
  if (!details) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

void QtDesktop::show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  switch (kind) {
    case MessageKind::information:
      QMessageBox::information(parent, title, text);
      break;
    case MessageKind::warning:
      QMessageBox::warning(parent, title, text);
      break;
    case MessageKind::error:
      QMessageBox::critical(parent, title, text);
      break;
  }
}

bool QtDesktop::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
  // Return says yes and Esc no on every desktop. Without a default button
  // the keyboard starts on the first button of the desktop's order, which
  // is "Hayır" under GNOME's and Xfce's.
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

std::optional<QString> QtDesktop::ask_save_path(QWidget* parent, const SaveRequest& request) {
  keep_no_settings();
  QFileDialog dialog(parent, request.title, starting_folder());
  // Qt's own dialog, never the desktop's (GTK's, KDE's or the portal's):
  // the desktop's speaks the desktop's language rather than Turkish, and
  // GTK's records the saved file in the user's recently used files, where
  // the game keeps nothing.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new TurkishSizesAndDates(&dialog));
  fit_detail_columns(dialog);  // after the proxy, whose model resets the columns
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.type_description, request.pattern));
  dialog.setDefaultSuffix(request.default_suffix.startsWith(QLatin1Char('.')) ? request.default_suffix.mid(1)
                                                                               : request.default_suffix);
  dialog.selectFile(request.initial_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void QtDesktop::open_address(const QString& address) {
  // Whether a browser could be started is not the game's concern.
  QDesktopServices::openUrl(QUrl(address));
}

}  // namespace dilizi
