#pragma once

// The classic widget look that every screen shares: Helvetica fonts, 3D
// relief borders derived from a widget's own colours, and stacking of
// widgets with margins that add up.

#include <QColor>
#include <QFont>
#include <QLayout>
#include <QMargins>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QRect;

namespace dilizi {

enum class Relief { flat, raised, sunken, groove, solid };

struct Border {
  int width = 0;
  Relief relief = Relief::flat;
};

enum class FontStyle { normal, bold, underline };

// Helvetica of the given size in points; fontconfig resolves it to a
// metric-compatible face on Linux.
QFont helvetica(int points, FontStyle style = FontStyle::normal);

// A colour string of the palette ("#rrggbb" or a name such as "white").
inline QColor colour(const QString& name) { return QColor(name); }

// Draws `border` inside `rect`: raised is light at the top left and dark at
// the bottom right, sunken the reverse, groove an etched double line, solid a
// plain line in `line_colour`. The shades come from `background`.
void paint_relief(QPainter& painter, const QRect& rect, const QColor& background, const QColor& line_colour,
                  Border border);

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
