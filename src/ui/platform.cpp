/*
 * Carries out the game's requests to the desktop with Qt's own dialogs and URL opener; the dialog
 * calls block until the user has answered.
 */
#include "platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace dilizi {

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
  // Closing the box without choosing counts as no, since only Yes gives true.
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::ask_save_path(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Builds a filter such as "Text (*.txt)", where Qt reads the patterns from the parentheses.
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.type_description, request.pattern));
  // Qt adds this suffix to a name typed without one. Either ".txt" or "txt" may be passed; both
  // end up as "txt".
  dialog.setDefaultSuffix(request.default_suffix.startsWith(QLatin1Char('.')) ? request.default_suffix.mid(1)
                                                                               : request.default_suffix);
  dialog.selectFile(request.initial_name);
  // Cancelling gives nullopt, so the caller can tell it from a chosen path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

void QtPlatform::open_address(const QString& address) {
  // Whether a browser could be started is not the game's concern.
  QDesktopServices::openUrl(QUrl(address));
}

}  // namespace dilizi
