// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pack_layout.h"

#include <QWidget>

#include <algorithm>

namespace dilizi {

// Keeps one ordered list of entries and turns it into a size request and into widget positions.
// `sizeHint` adds up what the stacked entries need, and `setGeometry` walks the same list in the
// order of insertion, giving each stacked entry its place in the room that earlier ones left. So
// the order of the `add` calls decides who gets room first.
PackLayout::PackLayout(Qt::Orientation orientation, QWidget* parent) : QLayout(parent), orientation_(orientation) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

PackLayout::~PackLayout() {
  // Only the layout items are owned here; a QWidgetItem does not delete its widget, which belongs
  // to its parent widget.
  for (Entry& entry : entries_) delete entry.item;
}

void PackLayout::add(QWidget* widget, Pack pack, Side side) {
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

QLayoutItem* PackLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // The caller owns the item from here on: with its entry erased, the destructor no longer reaches
  // it.
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

int PackLayout::count() const { return static_cast<int>(entries_.size()); }

QSize PackLayout::sizeHint() const {
  int along = 0, across = 0;
  for (const Entry& entry : entries_) {
    // A hidden widget's item counts as empty, so its margins vanish along with it.
    if (entry.centred || entry.item->isEmpty()) continue;
    const QSize hint = entry.item->sizeHint();
    const QMargins& m = entry.pack.margins;
    if (orientation_ == Qt::Vertical) {
      // Neighbouring margins are summed, not merged: heights of 20 with vertical margins of 5 and
      // 10 need 30 + 40 = 70.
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
      // Measured against the whole area, not the cavity, so the position in the list does not
      // matter.
      const QSize size = entry.fixed_size.value_or(hint);
      entry.item->setGeometry(QRect(area.x() + (area.width() - size.width()) / 2,
                                      area.y() + (area.height() - size.height()) / 2, size.width(), size.height()));
      continue;
    }
    const QMargins& m = entry.pack.margins;
    if (entry.side == Side::top) {
      const int width = entry.pack.fill == Fill::none ? std::min(hint.width(), cavity.width() - m.left() - m.right())
                                                      : cavity.width() - m.left() - m.right();
      // An expanding entry leaves a cavity of no height, so entries stacked from the top after it
      // find no room.
      const int height = entry.pack.expand ? cavity.height() - m.top() - m.bottom() : hint.height();
      const int free_width = cavity.width() - m.left() - m.right() - width;
      // With a cavity 200 wide, margins of 10 and a hint of 80, 100 pixels are free: the widget
      // starts 60 from the left when centred, 110 when anchored right.
      const int x = cavity.left() + m.left() + (entry.pack.anchor == Qt::AlignRight ? free_width : free_width / 2);
      entry.item->setGeometry(QRect(x, cavity.top() + m.top(), width, std::max(0, height)));
      cavity.setTop(cavity.top() + m.top() + height + m.bottom());
    } else {
      const int width = hint.width();
      const int height = entry.pack.fill == Fill::both ? cavity.height() - m.top() - m.bottom() : hint.height();
      const int y = cavity.top() + m.top() + (cavity.height() - m.top() - m.bottom() - height) / 2;
      if (entry.side == Side::left) {
        entry.item->setGeometry(QRect(cavity.left() + m.left(), y, width, height));
        cavity.setLeft(cavity.left() + m.left() + width + m.right());
      } else {
        // QRect::right() is the last pixel inside, hence the + 1: for right() = 99, margins of 5
        // and width 20, the widget covers 75 to 94 and the cavity then ends at 69.
        entry.item->setGeometry(QRect(cavity.right() + 1 - m.right() - width, y, width, height));
        cavity.setRight(cavity.right() - m.left() - width - m.right());
      }
    }
  }
}

}  // namespace dilizi
