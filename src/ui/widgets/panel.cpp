// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel.h"

#include <QPainter>

#include "look.h"

namespace dilizi {

// Paints a background with a relief border over it, both from colour names that paintEvent
// resolves afresh at each paint. The layout's margins equal the border's width, which keeps the
// children it places off the border.
Panel::Panel(const QString& background, Border border, Qt::Orientation orientation, const QString& line_colour,
             QWidget* parent)
    : QWidget(parent),
      background_(background),
      line_colour_(line_colour),
      border_(border),
      pack_(new PackLayout(orientation, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // as a label, painted all over
  pack_->setContentsMargins(border.width, border.width, border.width, border.width);
}

void Panel::set_background(const QString& colour) {
  background_ = colour;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = colour(background_);
  // Qt erases nothing beneath an opaque widget, so this fill has to cover the whole rectangle.
  painter.fillRect(rect(), back);
  paint_relief(painter, rect(), back, colour(line_colour_), border_);
}

}  // namespace dilizi
