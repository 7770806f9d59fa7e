// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "relief.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace dilizi {

namespace {

struct Shades {
  QColor light;
  QColor dark;
};

// The two shadow colours of a 3D border. On a very dark background a darker
// shadow would not show, so both shadows are then lighter than the surface.
Shades shades_of(const QColor& background) {
  const int r = background.red(), g = background.green(), b = background.blue();
  const bool very_dark = r * r * 0.5 + g * g + b * b * 0.28 < 255.0 * 255.0 * 0.05;
  const auto map = [&](auto channel) {
    return QColor(channel(r), channel(g), channel(b));
  };
  if (very_dark) {
    return {map([](int c) { return (255 + c) / 2; }), map([](int c) { return (255 + 3 * c) / 4; })};
  }
  return {map([](int c) { return std::min(255, std::max(c * 14 / 10, (255 + c) / 2)); }),
          map([](int c) { return c * 60 / 100; })};
}

// One bevel ring `inset` device pixels inside `pixels`, drawn as whole
// pixels: top and left first, so that the bottom-right colour takes the two
// corners it shares.
void paint_ring(QPainter& painter, const QRect& pixels, int inset, const QColor& top_left,
                const QColor& bottom_right) {
  const QRect r = pixels.adjusted(inset, inset, -inset, -inset);
  if (r.isEmpty()) return;
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
}

}  // namespace

void paint_relief(QPainter& painter, const QRect& rect, const QColor& background, const QColor& line_colour,
                  Border border) {
  if (border.width <= 0 || border.relief == Relief::flat || rect.isEmpty()) return;
  painter.save();
  // The border is laid on whole device pixels, so that at a fractional
  // scale its outer line still covers the widget's outermost pixels instead
  // of falling between them.
  const QTransform to_device = painter.deviceTransform();
  const QRectF area = to_device.mapRect(QRectF(rect));
  const QRect pixels(QPoint(qRound(area.left()), qRound(area.top())),
                     QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
  const int rings = std::max(1, qRound(border.width * area.width() / rect.width()));
  painter.setWorldTransform(to_device.inverted() * painter.worldTransform());

  const Shades shades = shades_of(background);
  for (int inset = 0; inset < rings; ++inset) {
    switch (border.relief) {
      case Relief::raised:
        paint_ring(painter, pixels, inset, shades.light, shades.dark);
        break;
      case Relief::sunken:
        paint_ring(painter, pixels, inset, shades.dark, shades.light);
        break;
      case Relief::groove: {
        // The outer half is sunk, the inner half raised: an etched line.
        const bool outer = inset < (rings + 1) / 2;
        paint_ring(painter, pixels, inset, outer ? shades.dark : shades.light, outer ? shades.light : shades.dark);
        break;
      }
      case Relief::solid:
        paint_ring(painter, pixels, inset, line_colour, line_colour);
        break;
      case Relief::flat:
        break;
    }
  }
  painter.restore();
}

}  // namespace dilizi
