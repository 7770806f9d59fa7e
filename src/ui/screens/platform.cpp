#include "platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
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

}  // namespace

void QtPlatform::show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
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

bool QtPlatform::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
  // Return says yes and Esc no on every desktop. Without a default button
  // the keyboard starts on the first button of the desktop's order, which
  // is "Hayır" under GNOME's and Xfce's.
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

std::optional<QString> QtPlatform::ask_save_path(QWidget* parent, const SaveRequest& request) {
  keep_no_settings();
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.type_description, request.pattern));
  dialog.setDefaultSuffix(request.default_suffix.startsWith(QLatin1Char('.')) ? request.default_suffix.mid(1)
                                                                               : request.default_suffix);
  dialog.selectFile(request.initial_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void QtPlatform::open_address(const QString& address) {
  // Whether a browser could be started is not the game's concern.
  QDesktopServices::openUrl(QUrl(address));
}

}  // namespace dilizi
