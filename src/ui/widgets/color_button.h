// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

#include "label.h"

namespace dilizi {

// `hex_color` ("#rrggbb") with each channel multiplied by `factor` and
// truncated; a text it cannot read comes back unchanged.
QString _shade(const QString& hex_color, double factor);

// The one push button of the interface: a label that paints the colours it
// is given on every platform, darkens under the pointer, sinks while
// pressed, and runs its action when mouse button 1 is released over it.
class ColorButton : public Label {
  Q_OBJECT

 public:
  explicit ColorButton(LabelOptions options, std::function<void()> command = {}, QWidget* parent = nullptr);

  // What a click runs: the button's action.
  std::function<void()> click_action() const override { return _command; }

  const QString& normal_bg() const { return _normal_bg; }
  const QString& hover_bg() const { return _hover_bg; }
  Relief normal_relief() const { return _normal_relief; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  static LabelOptions with_button_defaults(LabelOptions options);

  // The four reactions, reached by the mouse events above.
  void _on_enter();
  void _on_leave();
  void _on_press();
  void _on_release(QPoint point);

  std::function<void()> _command;
  QString _normal_bg;
  QString _hover_bg;
  Relief _normal_relief;
  // While button 1 is held the toolkit grabs the mouse and reports no
  // crossings, so they are derived from the moves.
  bool held_ = false;
  bool pointer_inside_ = false;
};

}  // namespace dilizi
