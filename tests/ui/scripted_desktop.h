// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include "desktop.h"

namespace dilizi::testing {

// One dialog that the window asked for, in the words the user would read.
struct Dialog {
  enum class Kind { information, warning, error, question, save };

  Kind kind;
  QString title;
  QString message;  // for a save dialog: the initial file name

  friend bool operator==(const Dialog&, const Dialog&) = default;
};

QString to_string(Dialog::Kind kind);
QString to_string(const Dialog& dialog);
// Qt Test prints a dialog that a comparison did not expect with this.
char* toString(const Dialog& dialog);

// The desktop of the window tests: no dialog is ever shown. Every dialog is
// recorded in order; questions and save dialogs take their answers from
// queues that the test fills beforehand, so a test states what the user
// would answer before the question comes. A question without an answer in
// the queue fails the running test and is recorded as unexpected.
class ScriptedDesktop final : public Desktop {
 public:
  // The answers of the coming yes/no questions and save dialogs, in order.
  void answer_yes_no(bool yes) { yes_no_answers_.push_back(yes); }
  // Nothing for a cancelled dialog.
  void answer_save(std::optional<QString> path) { save_answers_.push_back(path.value_or(QString())); }

  // Called while a dialog is "open", before the window goes on: a test can
  // look at what the window shows behind it.
  std::function<void(const Dialog&)> on_dialog;

  const QList<Dialog>& dialogs() const { return dialogs_; }
  // The dialogs recorded so far, leaving the record empty.
  QList<Dialog> take_dialogs();
  const QList<SaveRequest>& save_requests() const { return save_requests_; }
  const QStringList& opened_addresses() const { return opened_addresses_; }
  // Questions that came without a scripted answer, as "kind: title".
  const QStringList& unexpected() const { return unexpected_; }
  // Scripted answers that no question has used yet.
  std::size_t unused_answers() const { return yes_no_answers_.size() + save_answers_.size(); }

  void show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) override;
  bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> ask_save_path(QWidget* parent, const SaveRequest& request) override;
  void open_address(const QString& address) override;

 private:
  void record(Dialog dialog);
  void unanswered(const Dialog& dialog);

  std::deque<bool> yes_no_answers_;
  std::deque<QString> save_answers_;  // a null string cancels
  QList<Dialog> dialogs_;
  QList<SaveRequest> save_requests_;
  QStringList opened_addresses_;
  QStringList unexpected_;
};

}  // namespace dilizi::testing
