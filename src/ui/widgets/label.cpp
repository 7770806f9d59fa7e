// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "input_guard.h"

namespace dilizi {

Label::Label(const LabelOptions& options, QWidget* parent)
    : QWidget(parent),
      text_(options.text),
      background_(options.background),
      foreground_(options.foreground),
      pad_x_(options.pad_x.value_or(0)),
      pad_y_(options.pad_y.value_or(0)),
      border_{options.border_width.value_or(0), options.relief.value_or(Relief::flat)},
      width_chars_(options.width_chars),
      height_lines_(options.height_lines),
      wrap_length_(options.wrap_length) {
  // Every pixel is painted over by the background, so what lies beneath is
  // never painted for nothing: the pulsing title repaints only itself and
  // the strip around it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(options.font);
  if (options.cursor) setCursor(*options.cursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lay_out_text();
}

void Label::set_background(const QString& colour) {
  background_ = colour;
  update();
}

void Label::set_relief(Relief relief) {
  border_.relief = relief;
  update();
}

void Label::changeEvent(QEvent* event) {
  // A new font, as the pulsing title gets at every step, changes the size.
  // The constructor's own font comes before any layout, which the
  // constructor then makes once.
  if (event->type() == QEvent::FontChange && laid_out_) {
    lay_out_text();
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

void Label::lay_out_text() { laid_out_ = shared_layout(text_, font(), wrap_length_); }

QSize Label::sizeHint() const {
  const QFontMetrics metrics(font());
  const int width = width_chars_ > 0 ? width_chars_ * metrics.horizontalAdvance(QLatin1Char('0'))
                                     : static_cast<int>(std::ceil(laid_out_->size.width()));
  const int height = height_lines_ > 0 ? height_lines_ * metrics.lineSpacing()
                                       : std::max(metrics.lineSpacing(), static_cast<int>(std::ceil(laid_out_->size.height())));
  const int frame = border_.width;
  return {width + 2 * (pad_x_ + frame), height + 2 * (pad_y_ + frame)};
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = colour(background_);
  painter.fillRect(rect(), back);
  painter.setPen(colour(foreground_));
  // Each line is centred on its own, the block of lines in the middle.
  const QSizeF text_size = laid_out_->size;
  const QPointF origin((width() - text_size.width()) / 2, (height() - text_size.height()) / 2);
  for (int i = 0; i < laid_out_->layout.lineCount(); ++i) {
    const QTextLine line = laid_out_->layout.lineAt(i);
    const qreal indent = (text_size.width() - line.naturalTextWidth()) / 2;
    line.draw(&painter, origin + QPointF(indent, 0));
  }
  paint_relief(painter, rect(), back, colour(foreground_), border_);
}

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && press_action_) {
    run_command(press_action_);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace dilizi
