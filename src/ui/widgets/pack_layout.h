// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stacking of widgets with margins that add up, as the classic widget look
// lays out every screen.

#include <QLayout>
#include <QMargins>

#include <optional>
#include <vector>

namespace dilizi {

// How a widget sits in a stacking layout.
enum class Fill { none, x, both };

struct Pack {
  QMargins margins;  // outside the widget; margins of neighbours add up
  Fill fill = Fill::none;
  bool expand = false;  // takes every pixel that is left in the stacking direction
  Qt::AlignmentFlag anchor = Qt::AlignHCenter;  // or Qt::AlignRight, across a vertical stack
};

inline Pack pack_margins(int horizontal, int vertical, Fill fill = Fill::none) {
  return {QMargins(horizontal, vertical, horizontal, vertical), fill, false};
}

// Stacks widgets one after another: vertically from the top, or
// horizontally from the left and from the right end. A widget that does not
// fill the cross direction is centred in it. Widgets placed with
// `add_centred` sit in the middle of the whole area and take no room from
// the stack. The layout asks for exactly the room that its stack needs.
class PackLayout : public QLayout {
 public:
  enum class Side { top, left, right };

  explicit PackLayout(Qt::Orientation orientation, QWidget* parent = nullptr);
  ~PackLayout() override;

  void add(QWidget* widget, Pack pack, Side side);
  void add(QWidget* widget, Pack pack);  // top or left, by the orientation
  void add_centred(QWidget* widget, std::optional<QSize> fixed_size = std::nullopt);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return {}; }

 private:
  struct Entry {
    QLayoutItem* item;
    Pack pack;
    Side side;
    bool centred = false;
    std::optional<QSize> fixed_size = std::nullopt;
  };

  Qt::Orientation orientation_;
  std::vector<Entry> entries_;
};

}  // namespace dilizi
