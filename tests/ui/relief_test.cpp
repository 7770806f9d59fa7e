// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Borders at every scale: the outermost device pixels of a bordered widget
// belong to its border, never to its fill.

#include <QImage>
#include <QTest>

#include <cmath>

#include "label.h"
#include "panel.h"
#include "test_main.h"

using namespace dilizi;

// Paints a bordered panel into an image for each combination of four reliefs, two border widths
// and three scales, then reads the pixels back. The data function supplies the rows, and the test
// of the same name fetches one row per run. It checks the whole outer edge of the image first,
// then two pixels just inside the border, where the fill has to start.
Q_DECLARE_METATYPE(dilizi::Relief)

namespace {

const QColor FILL(QStringLiteral("#1e1e1e"));
const QColor LINE(QStringLiteral("#ffffff"));

// `widget` painted at `scale` device pixels per pixel.
QImage render_at(QWidget& widget, qreal scale) {
  // Rounded up so that a partly covered last pixel still belongs to the image: 97 by 31 at 1.5 is
  // 145.5 by 46.5, which gives 146 by 47.
  QImage image(static_cast<int>(std::ceil(widget.width() * scale)), static_cast<int>(std::ceil(widget.height() * scale)),
               QImage::Format_ARGB32);
  image.setDevicePixelRatio(scale);
  // A new QImage holds undefined pixels. Magenta marks those that the widget never painted, and
  // the edge check rejects it.
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

}  // namespace

class ReliefTest : public QObject {
  Q_OBJECT

 private slots:
  void outermost_pixels_are_border_on_all_four_sides_data() {
    QTest::addColumn<Relief>("relief");
    QTest::addColumn<int>("border_width");
    QTest::addColumn<qreal>("scale");
    const struct {
      const char* name;
      Relief relief;
    } reliefs[] = {{"raised", Relief::raised}, {"sunken", Relief::sunken}, {"groove", Relief::groove},
                   {"solid", Relief::solid}};
    for (const auto& relief : reliefs) {
      for (int width : {1, 2}) {
        for (qreal scale : {1.0, 1.5, 2.0}) {
          QTest::addRow("%s_%dpx_at_%.1f", relief.name, width, scale) << relief.relief << width << scale;
        }
      }
    }
  }
  void outermost_pixels_are_border_on_all_four_sides() {
    QFETCH(Relief, relief);
    QFETCH(int, border_width);
    QFETCH(qreal, scale);
    // Odd sizes, so that a fractional scale ends the widget inside a pixel.
    Panel panel(FILL.name(), {border_width, relief}, Qt::Vertical, LINE.name());
    panel.resize(97, 31);
    const QImage image = render_at(panel, scale);
    const int right = image.width() - 1, bottom = image.height() - 1;

    const auto check_line = [&](const char* side, QPoint from, QPoint step, int count) {
      for (int i = 0; i < count; ++i) {
        const QPoint at = from + i * step;
        const QColor pixel = image.pixelColor(at);
        // A failed check returns from the lambda alone, so a side stops at its first bad pixel and
        // the other sides are still examined.
        QVERIFY2(pixel != FILL && pixel != QColor(Qt::magenta),
                 qPrintable(QStringLiteral("%1 edge at (%2, %3) is %4").arg(side).arg(at.x()).arg(at.y()).arg(pixel.name())));
        // The other reliefs only have to differ from the fill; solid is held to the exact line
        // colour.
        if (relief == Relief::solid) QCOMPARE(pixel, LINE);
      }
    };
    check_line("top", {0, 0}, {1, 0}, image.width());
    check_line("bottom", {0, bottom}, {1, 0}, image.width());
    check_line("left", {0, 0}, {0, 1}, image.height());
    check_line("right", {right, 0}, {0, 1}, image.height());
    // The fill begins right inside the border.
    const int inner = static_cast<int>(std::lround(border_width * scale));
    QCOMPARE(image.pixelColor(inner, inner), FILL);
    QCOMPARE(image.pixelColor(right - inner, bottom - inner), FILL);
  }
};

DILIZI_TEST_MAIN(ReliefTest)
#include "relief_test.moc"
