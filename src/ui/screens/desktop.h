// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace dilizi {

enum class MessageKind { information, warning, error };

// What the save-file dialog is asked for.
struct SaveRequest {
  QString title;
  QString initial_name;
  QString type_description;
  QString pattern;
  QString default_suffix;  // appended to a name typed without one
};

// The few services of the desktop that a test cannot drive through widgets: modal
// dialogs and the web browser. The program uses QtDesktop; the tests script
// their own answers.
class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual void show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) = 0;
  virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> ask_save_path(QWidget* parent, const SaveRequest& request) = 0;
  virtual void open_address(const QString& address) = 0;
};

class QtDesktop final : public Desktop {
 public:
  void show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) override;
  bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> ask_save_path(QWidget* parent, const SaveRequest& request) override;
  void open_address(const QString& address) override;
};

}  // namespace dilizi
