// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scripted_desktop.h"

#include <QTest>

namespace dilizi::testing {

// Plays the user's part in window tests: a message, question or save request becomes a Dialog, is
// stored in dialogs_ and is handed to on_dialog before an answer is looked up. Questions and save
// requests then take the oldest answer from their own queue. When that queue is empty they report
// a test failure and return what a dismissed dialog would.
QString to_string(Dialog::Kind kind) {
  switch (kind) {
    case Dialog::Kind::information:
      return QStringLiteral("information");
    case Dialog::Kind::warning:
      return QStringLiteral("warning");
    case Dialog::Kind::error:
      return QStringLiteral("error");
    case Dialog::Kind::question:
      return QStringLiteral("question");
    case Dialog::Kind::save:
      return QStringLiteral("save");
  }
  return QStringLiteral("?");
}

QString to_string(const Dialog& dialog) {
  return QStringLiteral("%1 \"%2\": \"%3\"").arg(to_string(dialog.kind), dialog.title, dialog.message);
}

// Qt Test frees the returned text itself, so it has to be a heap copy, which QTest::toString
// makes.
char* toString(const Dialog& dialog) { return QTest::toString(to_string(dialog)); }

QList<Dialog> ScriptedDesktop::take_dialogs() {
  QList<Dialog> taken;
  // Only dialogs_ is emptied; the save requests, the unexpected questions and the queued answers
  // stay.
  taken.swap(dialogs_);
  return taken;
}

void ScriptedDesktop::record(Dialog dialog) {
  dialogs_.append(dialog);
  if (on_dialog) on_dialog(dialogs_.constLast());
}

void ScriptedDesktop::unanswered(const Dialog& dialog) {
  unexpected_.append(QStringLiteral("%1: %2").arg(to_string(dialog.kind), dialog.title));
  // Not QFAIL: we are deep inside the window's handler, which has to finish.
  QTest::qFail(qPrintable(QStringLiteral("no scripted answer for %1").arg(to_string(dialog))), __FILE__, __LINE__);
}

void ScriptedDesktop::show_message(QWidget*, MessageKind kind, const QString& title, const QString& text) {
  const auto dialog_kind = kind == MessageKind::information ? Dialog::Kind::information
                           : kind == MessageKind::warning   ? Dialog::Kind::warning
                                                            : Dialog::Kind::error;
  record({dialog_kind, title, text});
}

bool ScriptedDesktop::ask_yes_no(QWidget*, const QString& title, const QString& text) {
  record({Dialog::Kind::question, title, text});
  // Looked at after record(), so on_dialog can still queue the answer to the very question it is
  // told about.
  if (yes_no_answers_.empty()) {
    unanswered(dialogs_.constLast());
    return false;  // as if the user closed the question
  }
  const bool yes = yes_no_answers_.front();
  yes_no_answers_.pop_front();
  return yes;
}

std::optional<QString> ScriptedDesktop::ask_save_path(QWidget*, const SaveRequest& request) {
  save_requests_.append(request);
  record({Dialog::Kind::save, request.title, request.initial_name});
  if (save_answers_.empty()) {
    unanswered(dialogs_.constLast());
    return std::nullopt;  // as if the user cancelled
  }
  const QString path = save_answers_.front();
  save_answers_.pop_front();
  // A null path is what answer_save() queues for a cancelled dialog. It is taken off the queue
  // like any other answer, so it counts as used.
  if (path.isNull()) return std::nullopt;
  return path;
}

void ScriptedDesktop::open_address(const QString& address) { opened_addresses_.append(address); }

}  // namespace dilizi::testing
