/*
 * Supplies the fonts, the relief borders and the stacking layout of the screens. Painting turns a
 * surface colour into a light and a dark shade and draws the border as one-pixel rings, from the
 * outside in, on the device's own pixel grid. The layout keeps its entries in the order they were
 * added; sizeHint adds up the room they need, and setGeometry walks the same list, cutting each
 * widget's share off a shrinking free area. Order therefore decides position, except for centred
 * entries.
 */
#include "look.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace dilizi {

QFont helvetica(int points, FontStyle style) {
  QFont font(QStringLiteral("Helvetica"), points);
  font.setBold(style == FontStyle::bold);
  font.setUnderline(style == FontStyle::underline);
  return font;
}

namespace {

struct Shades {
  QColor light;
  QColor dark;
};

// The two shadow colours of a 3D border. On a very dark background a darker
// shadow would not show, so both shadows are then lighter than the surface.
Shades shades_of(const QColor& background) {
  const int r = background.red(), g = background.green(), b = background.blue();
  // Green weighs most and blue least, close to how bright they look. The limit is 3251.25, so a
  // grey of 42 (3139.9) counts as very dark and a grey of 43 (3291.2) does not.
  const bool very_dark = r * r * 0.5 + g * g + b * b * 0.28 < 255.0 * 255.0 * 0.05;
  const auto map = [&](auto channel) {
    return QColor(channel(r), channel(g), channel(b));
  };
  if (very_dark) {
    // Black gives 127 for light and 63 for dark, both above the surface.
    return {map([](int c) { return (255 + c) / 2; }), map([](int c) { return (255 + 3 * c) / 4; })};
  }
  // The light shade is the brighter of 1.4 times the channel and halfway to white, capped at 255:
  // 100 gives 177, 200 gives 255. The dark shades are 60 and 120. Multiplying before dividing
  // keeps the integer arithmetic from losing the factor.
  return {map([](int c) { return std::min(255, std::max(c * 14 / 10, (255 + c) / 2)); }),
          map([](int c) { return c * 60 / 100; })};
}

// One bevel ring `inset` device pixels inside `pixels`, drawn as whole
// pixels: top and left first, so that the bottom-right colour takes the two
// corners it shares.
void paint_ring(QPainter& painter, const QRect& pixels, int inset, const QColor& top_left,
                const QColor& bottom_right) {
  const QRect r = pixels.adjusted(inset, inset, -inset, -inset);
  // A border thicker than half the widget runs out of room; the rings left over draw nothing.
  if (r.isEmpty()) return;
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
}

}  // namespace

void paint_relief(QPainter& painter, const QRect& rect, const QColor& background, const QColor& line_colour,
                  Border border) {
  // The empty check also keeps the division by rect.width() below from dividing by zero.
  if (border.width <= 0 || border.relief == Relief::flat || rect.isEmpty()) return;
  painter.save();
  // The border is laid on whole device pixels, so that at a fractional
  // scale its outer line still covers the widget's outermost pixels instead
  // of falling between them.
  const QTransform to_device = painter.deviceTransform();
  const QRectF area = to_device.mapRect(QRectF(rect));
  // QRect's corner points are inclusive, hence the - 1: edges at 0 and 150 cover pixels 0 to 149.
  const QRect pixels(QPoint(qRound(area.left()), qRound(area.top())),
                     QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
  // A width of 2 at scale 1.5 becomes 3 rings. At least one ring remains when scaling down would
  // round the border away.
  const int rings = std::max(1, qRound(border.width * area.width() / rect.width()));
  // Cancels the whole mapping to the device, so that one unit is one device pixel from here on.
  // `pixels` had to be computed first, and restore() brings the caller's transform back.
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
      // With 3 rings, 0 and 1 are outer and 2 is inner; a single ring is outer and looks sunken.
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

PackLayout::PackLayout(Qt::Orientation orientation, QWidget* parent) : QLayout(parent), orientation_(orientation) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

PackLayout::~PackLayout() {
  // QLayout leaves its items to the subclass. Deleting a QWidgetItem does not delete its widget,
  // which belongs to its parent widget.
  for (Entry& entry : entries_) delete entry.item;
}

void PackLayout::add(QWidget* widget, Pack pack, Side side) {
  // Gives the widget the layout's own parent widget, so callers may create it without one.
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), pack, side});
  invalidate();
}

void PackLayout::add(QWidget* widget, Pack pack) {
  add(widget, pack, orientation_ == Qt::Vertical ? Side::top : Side::left);
}

void PackLayout::add_centred(QWidget* widget, std::optional<QSize> fixed_size) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), {}, Side::top, true, fixed_size});
  invalidate();
}

void PackLayout::addItem(QLayoutItem* item) { entries_.push_back({item, {}, Side::top}); }

QLayoutItem* PackLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller now owns the item, so it must leave entries_ or the destructor would delete it again.
// Later indices move down by one.
QLayoutItem* PackLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

int PackLayout::count() const { return static_cast<int>(entries_.size()); }

// Sums the stacking direction and takes the largest need across it. Stacked vertically, hints of
// 100x20 and 60x30 with vertical margins of 6 need 100x74. Hidden and centred items are left out,
// just as they take no room in setGeometry.
QSize PackLayout::sizeHint() const {
  int along = 0, across = 0;
  for (const Entry& entry : entries_) {
    if (entry.centred || entry.item->isEmpty()) continue;
    const QSize hint = entry.item->sizeHint();
    const QMargins& m = entry.pack.margins;
    if (orientation_ == Qt::Vertical) {
      along += hint.height() + m.top() + m.bottom();
      across = std::max(across, hint.width() + m.left() + m.right());
    } else {
      along += hint.width() + m.left() + m.right();
      across = std::max(across, hint.height() + m.top() + m.bottom());
    }
  }
  const QSize stack = orientation_ == Qt::Vertical ? QSize(across, along) : QSize(along, across);
  const QMargins m = contentsMargins();
  return stack.grownBy(m);
}

QSize PackLayout::minimumSize() const { return sizeHint(); }

void PackLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = rect.marginsRemoved(contentsMargins());
  // The cavity that is still free: the stack eats it from the top, or from
  // the left and right ends.
  QRect cavity = area;
  for (const Entry& entry : entries_) {
    if (entry.item->isEmpty()) continue;
    const QSize hint = entry.item->sizeHint();
    if (entry.centred) {
      const QSize size = entry.fixed_size.value_or(hint);
      // Measured against `area`, not `cavity`, so earlier entries do not shift it.
      entry.item->setGeometry(QRect(area.x() + (area.width() - size.width()) / 2,
                                      area.y() + (area.height() - size.height()) / 2, size.width(), size.height()));
      continue;
    }
    const QMargins& m = entry.pack.margins;
    if (entry.side == Side::top) {
      const int width = entry.pack.fill == Fill::none ? std::min(hint.width(), cavity.width() - m.left() - m.right())
                                                      : cavity.width() - m.left() - m.right();
      // An expanding entry uses up the cavity, so entries stacked after it find no height left; it
      // belongs last.
      const int height = entry.pack.expand ? cavity.height() - m.top() - m.bottom() : hint.height();
      const int free_width = cavity.width() - m.left() - m.right() - width;
      // In a cavity 300 wide, a widget of 100 without margins starts at 200 when anchored right
      // and at 100 otherwise.
      const int x = cavity.left() + m.left() + (entry.pack.anchor == Qt::AlignRight ? free_width : free_width / 2);
      entry.item->setGeometry(QRect(x, cavity.top() + m.top(), width, std::max(0, height)));
      // Uses the height before clamping: if the margins exceed the cavity, an expanding entry
      // still ends exactly at its bottom edge.
      cavity.setTop(cavity.top() + m.top() + height + m.bottom());
    } else {
      const int width = hint.width();
      // Side entries keep their hinted width; only Fill::both stretches their height.
      const int height = entry.pack.fill == Fill::both ? cavity.height() - m.top() - m.bottom() : hint.height();
      const int y = cavity.top() + m.top() + (cavity.height() - m.top() - m.bottom() - height) / 2;
      if (entry.side == Side::left) {
        entry.item->setGeometry(QRect(cavity.left() + m.left(), y, width, height));
        cavity.setLeft(cavity.left() + m.left() + width + m.right());
      } else {
        // right() is the last pixel inside, so + 1 gives the edge. With a cavity of 0 to 299,
        // width 80 and right margin 10, x is 210. The first entry added on this side ends up
        // rightmost.
        entry.item->setGeometry(QRect(cavity.right() + 1 - m.right() - width, y, width, height));
        cavity.setRight(cavity.right() - m.left() - width - m.right());
      }
    }
  }
}

}  // namespace dilizi
