// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "color_button.h"

#include <QMouseEvent>

#include "input_guard.h"

namespace dilizi {

namespace {

// Reads hexadecimal digits; false for an empty piece or any other character.
bool read_hex(const QString& piece, int& value) {
  bool ok = false;
  value = piece.isEmpty() ? 0 : piece.toInt(&ok, 16);
  // toInt accepts a sign, so "+f" would pass as 15 without these checks.
  return ok && !piece.startsWith(QLatin1Char('+')) && !piece.startsWith(QLatin1Char('-'));
}

}  // namespace

// Scales each channel of "#rrggbb": with 0.88, "#e74c3c" (231, 76, 60) becomes 203, 66, 52, which
// is "#cb4234". A text whose channels cannot be read, such as "#abc", comes back unchanged. The
// factor has to lie between 0 and 1 to keep two digits for each channel.
QString _shade(const QString& hex_color, double factor) {
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    if (!read_hex(hex_color.mid(1 + 2 * i, 2), channels[i])) return hex_color;
  }
  QString shaded = QStringLiteral("#");
  for (int value : channels) {
    // The cast drops the fraction, and the zero padding keeps a small value such as 5 as "05".
    shaded += QStringLiteral("%1").arg(static_cast<long long>(value * factor), 2, 16, QLatin1Char('0'));
  }
  return shaded;
}

LabelOptions ColorButton::with_button_defaults(LabelOptions options) {
  if (!options.pad_x) options.pad_x = 8;
  if (!options.pad_y) options.pad_y = 4;
  if (!options.border_width) options.border_width = 2;
  if (!options.relief) options.relief = Relief::raised;
  if (!options.cursor) options.cursor = Qt::PointingHandCursor;
  return options;
}

// The Label base is built first, with the defaults filled in, so the resting colour and relief are
// read back from it.
ColorButton::ColorButton(LabelOptions options, std::function<void()> command, QWidget* parent)
    : Label(with_button_defaults(std::move(options)), parent),
      _command(std::move(command)),
      _normal_bg(background()),
      _hover_bg(_shade(_normal_bg, 0.88)),
      _normal_relief(border().relief) {}

void ColorButton::_on_enter() { set_background(_hover_bg); }

// Resets the relief too, so a button dragged off while pressed no longer looks pressed.
void ColorButton::_on_leave() {
  set_background(_normal_bg);
  set_relief(_normal_relief);
}

void ColorButton::_on_press() { set_relief(Relief::sunken); }

void ColorButton::_on_release(QPoint point) {
  set_relief(_normal_relief);
  // Letting go outside the button cancels the click.
  const bool inside = point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() < height();
  if (inside) {
    // The action may destroy this button (a change of screen empties the
    // container), so nothing may follow it.
    run_command(_command);
  }
}

void ColorButton::enterEvent(QEnterEvent*) {
  pointer_inside_ = true;
  _on_enter();
}

void ColorButton::leaveEvent(QEvent*) {
  if (held_) return;  // the release decides; see mouseMoveEvent
  pointer_inside_ = false;
  _on_leave();
}

void ColorButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Remembers that the press began here; moves and releases without it are ignored.
  held_ = true;
  _on_press();
}

void ColorButton::mouseMoveEvent(QMouseEvent* event) {
  if (!held_) return;
  const bool inside = rect().contains(event->position().toPoint());
  // Acts only when the pointer crosses the edge. Coming back while held restores the hover colour
  // but not the sunken relief, and a release there still counts as a click.
  if (inside == pointer_inside_) return;
  pointer_inside_ = inside;
  inside ? _on_enter() : _on_leave();
}

void ColorButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) return;
  held_ = false;
  const QPoint point = event->position().toPoint();
  if (!rect().contains(point) && pointer_inside_) {
    // Released outside without a move that told us so.
    pointer_inside_ = false;
    _on_leave();
  }
  // Last, because the action it may run can destroy this button.
  _on_release(point);
}

}  // namespace dilizi
