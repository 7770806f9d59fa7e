// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon at the sizes of menus, task bars and the task switcher: drawn on
// those sizes' own pixel grids, crisp, and not the scalable icon scaled down,
// both as installed and as the window's icon.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "window_icon.h"

namespace {

const QString SCALABLE_ICON = QStringLiteral(DILIZI_SCALABLE_ICON);

QImage installed_icon(int size) {
  return QImage(QStringLiteral(DILIZI_ICON_FOLDER "/%1x%1/apps/io.github.dilizi.dilizi.png").arg(size))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The scalable icon drawn at `size`, as every size was drawn before the
// small ones had drawings of their own.
QImage scalable_icon_at(int size) {
  QSvgRenderer svg(SCALABLE_ICON);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// The largest installed icon, scaled down smoothly to `size`.
QImage large_icon_scaled_to(int size) {
  return installed_icon(256).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The share of pixels, from 0 to 1, that are neither fully covered nor
// empty: the blur of edges that fall between pixels.
double share_of_partly_covered(const QImage& image) {
  int partly = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha != 0 && alpha != 255) ++partly;
    }
  }
  return double(partly) / (image.width() * image.height());
}

// How many colours the image has: a pixel drawing has the few of its
// palette; blurred edges and lines mix them into many more.
qsizetype colour_count(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours.size();
}

// The share of pixels, from 0 to 1, whose colour or cover differs between
// the two images by more than a trace.
double share_differing(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      if (difference > 24) ++differing;
    }
  }
  return double(differing) / (a.width() * a.height());
}

// Crisp: every pixel fully covered or empty, in at most the colours of the
// drawing's palette.
constexpr double MOST_PARTLY_COVERED = 0.0;
constexpr qsizetype MOST_COLOURS = 8;
// A drawing of its own differs from the scaled-down icon in far more pixels
// than the rounding of a scale would change.
constexpr double LEAST_DIFFERING = 0.1;

void add_small_sizes() {
  QTest::addColumn<int>("size");
  for (const int size : {16, 22, 24, 32}) QTest::addRow("%d px", size) << size;
}

}  // namespace

class SmallIconTest : public QObject {
  Q_OBJECT

 private slots:
  void installed_icon_is_crisp_data() { add_small_sizes(); }
  void installed_icon_is_crisp() {
    QFETCH(int, size);
    const QImage icon = installed_icon(size);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(share_of_partly_covered(icon), MOST_PARTLY_COVERED);
    QVERIFY2(colour_count(icon) <= MOST_COLOURS, qPrintable(QString::number(colour_count(icon))));
  }

  // The measure of crispness tells the blur it is there for: the scalable
  // icon scaled down fails it at every small size.
  void scaled_down_icon_is_blurred_data() { add_small_sizes(); }
  void scaled_down_icon_is_blurred() {
    QFETCH(int, size);
    for (const QImage& scaled : {scalable_icon_at(size), large_icon_scaled_to(size)}) {
      QVERIFY(share_of_partly_covered(scaled) > MOST_PARTLY_COVERED);
      QVERIFY(colour_count(scaled) > MOST_COLOURS);
    }
  }

  // Regression: the small icons were the scalable one scaled down, an
  // unreadable blur in menus and task bars.
  void small_icon_is_not_the_scaled_down_one_data() { add_small_sizes(); }
  void small_icon_is_not_the_scaled_down_one() {
    QFETCH(int, size);
    const QImage icon = installed_icon(size);
    for (const QImage& scaled : {scalable_icon_at(size), large_icon_scaled_to(size)}) {
      const double differing = share_differing(icon, scaled);
      QVERIFY2(differing > LEAST_DIFFERING, qPrintable(QString::number(differing)));
    }
  }

  // The larger sizes have room for the scalable icon's lines and keep it.
  void large_icon_is_the_scalable_one_data() {
    QTest::addColumn<int>("size");
    for (const int size : {48, 64, 128, 256}) QTest::addRow("%d px", size) << size;
  }
  void large_icon_is_the_scalable_one() {
    QFETCH(int, size);
    QCOMPARE(installed_icon(size), scalable_icon_at(size));
  }

  // The window, its dialogs and the task switcher show the same small
  // drawings as the menus, at each size itself rather than one scaled.
  void window_icon_has_the_small_drawings_data() { add_small_sizes(); }
  void window_icon_has_the_small_drawings() {
    QFETCH(int, size);
    QVERIFY(dilizi::window_icon().availableSizes().contains(QSize(size, size)));
    const auto images = dilizi::window_icon_images();
    const auto image = std::find_if(images.begin(), images.end(), [size](const auto& i) { return i.size == size; });
    QVERIFY(image != images.end());
    const QImage pixels(reinterpret_cast<const uchar*>(image->pixels), size, size, QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(pixels, installed_icon(size));
  }
};

QTEST_MAIN(SmallIconTest)
#include "small_icon_test.moc"
