// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What window_under_wayland.sh asks of a screenshot, which the shell cannot
// read:
//
//   picture_check colours SHOT RRGGBB...
//       Exit status 0 when each colour fills at least 500 pixels of SHOT.
//   picture_check find PART SHOT
//       Looks for PART, pixel for pixel, in SHOT, and prints where its top
//       left corner is and how far the colour of PART's top left pixel
//       reaches on each side of it, along its middle row and middle column:
//       "X Y LEFT RIGHT ABOVE BELOW". Exit status 1 when PART is not there.

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

QImage load(const char* path) {
  QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) std::fprintf(stderr, "picture_check: cannot read %s\n", path);
  return image.convertToFormat(QImage::Format_RGB32);
}

bool colours_present(const QImage& shot, char** colours, int count) {
  bool all = true;
  for (int i = 0; i < count; ++i) {
    const QRgb wanted = 0xff000000 | std::strtoul(colours[i], nullptr, 16);
    long found = 0;
    for (int y = 0; y < shot.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
      for (int x = 0; x < shot.width(); ++x) found += line[x] == wanted;
    }
    std::printf("#%s: %ld pixels\n", colours[i], found);
    all = all && found >= 500;
  }
  return all;
}

bool matches_at(const QImage& part, const QImage& shot, int left, int top) {
  const auto row_bytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
  for (int y = 0; y < part.height(); ++y) {
    const auto* shot_line = reinterpret_cast<const QRgb*>(shot.constScanLine(top + y)) + left;
    if (std::memcmp(part.constScanLine(y), shot_line, row_bytes) != 0) return false;
  }
  return true;
}

// Anchored on the first pixel of PART that differs from its top left one,
// so that a plain background does not make every place a candidate.
std::optional<QPoint> find(const QImage& part, const QImage& shot) {
  QPoint anchor;
  for (int i = 0; i < part.width() * part.height(); ++i) {
    anchor = QPoint(i % part.width(), i / part.width());
    if (part.pixel(anchor) != part.pixel(0, 0)) break;
  }
  const QRgb anchor_colour = part.pixel(anchor);
  for (int top = 0; top + part.height() <= shot.height(); ++top) {
    for (int left = 0; left + part.width() <= shot.width(); ++left) {
      if (shot.pixel(left + anchor.x(), top + anchor.y()) == anchor_colour && matches_at(part, shot, left, top)) {
        return QPoint(left, top);
      }
    }
  }
  return std::nullopt;
}

// How many pixels of `colour` follow one another from `from`, one `step` at
// a time, before another colour or the edge of the picture.
int run_of(const QImage& shot, QPoint from, QPoint step, QRgb colour) {
  int length = 0;
  for (QPoint at = from; shot.valid(at) && shot.pixel(at) == colour; at += step) ++length;
  return length;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "colours") == 0) {
    const QImage shot = load(argv[2]);
    return !shot.isNull() && colours_present(shot, argv + 3, argc - 3) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "find") == 0) {
    const QImage part = load(argv[2]);
    const QImage shot = load(argv[3]);
    if (part.isNull() || shot.isNull()) return 1;
    const std::optional<QPoint> at = find(part, shot);
    if (!at) {
      std::printf("not found\n");
      return 1;
    }
    const QRgb around = part.pixel(0, 0);
    const QPoint middle_row(0, part.height() / 2);
    const QPoint middle_column(part.width() / 2, 0);
    std::printf("%d %d %d %d %d %d\n", at->x(), at->y(),
                run_of(shot, *at + middle_row - QPoint(1, 0), QPoint(-1, 0), around),
                run_of(shot, *at + middle_row + QPoint(part.width(), 0), QPoint(1, 0), around),
                run_of(shot, *at + middle_column - QPoint(0, 1), QPoint(0, -1), around),
                run_of(shot, *at + middle_column + QPoint(0, part.height()), QPoint(0, 1), around));
    return 0;
  }
  std::fprintf(stderr, "usage: picture_check colours SHOT RRGGBB... | find PART SHOT\n");
  return 2;
}
