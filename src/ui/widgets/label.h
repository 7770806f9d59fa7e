// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "look.h"
#include "relief.h"
#include "text_layout.h"

namespace dilizi {

// The options of a text label, as the screens give them. Options left empty
// take the label's defaults (no inner spacing, no border, the arrow cursor),
// or a colour button's.
struct LabelOptions {
  QString text;
  QFont font = helvetica(10);
  QString background = QStringLiteral("#f4f4f9");
  QString foreground = QStringLiteral("#000000");
  std::optional<int> pad_x = std::nullopt;
  std::optional<int> pad_y = std::nullopt;
  std::optional<int> border_width = std::nullopt;
  std::optional<Relief> relief = std::nullopt;
  int width_chars = 0;   // 0: as wide as the text
  int height_lines = 0;  // 0: as high as the text
  int wrap_length = 0;   // 0: no wrapping
  std::optional<Qt::CursorShape> cursor = std::nullopt;
};

// A text label that paints exactly the colours it is given, with inner
// spacing, a relief border, a size in characters and lines, and wrapping.
// Emoji in the text are drawn from the colour emoji font, the rest from the
// label's own font.
class Label : public QWidget {
  Q_OBJECT

 public:
  explicit Label(const LabelOptions& options, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const QString& background() const { return background_; }
  void set_background(const QString& colour);
  const QString& foreground() const { return foreground_; }
  Border border() const { return border_; }
  void set_relief(Relief relief);
  int pad_x() const { return pad_x_; }
  int pad_y() const { return pad_y_; }
  int wrap_length() const { return wrap_length_; }

  // Runs `action` when mouse button 1 is pressed on the label.
  void set_press_action(std::function<void()> action) { press_action_ = std::move(action); }

  // What a screen reader says of the label in place of its text: for the
  // label that takes the keyboard focus for its screen, where the player is
  // and what they can do there.
  void set_spoken_name(const QString& name) { spoken_name_ = name; }
  const QString& spoken_name() const { return spoken_name_; }
  // What a click on the label runs; empty for a label that only shows text.
  virtual std::function<void()> click_action() const { return press_action_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void lay_out_text();

  QString text_;
  QString background_;
  QString foreground_;
  int pad_x_;
  int pad_y_;
  Border border_;
  int width_chars_;
  int height_lines_;
  int wrap_length_;
  std::function<void()> press_action_;
  QString spoken_name_;
  std::shared_ptr<const LaidOutText> laid_out_;
};

}  // namespace dilizi
