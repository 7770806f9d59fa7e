// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_icon.h"

#include <QImage>
#include <QPixmap>

namespace dilizi {

QIcon window_icon() {
  QIcon icon;
  for (const IconImage& image : window_icon_images()) {
    // The QImage borrows the array without copying it; rows need no padding, as each pixel fills
    // 32 bits, so 16 pixels take 64 bytes.
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                                             QImage::Format_ARGB32_Premultiplied)));
  }
  return icon;
}

}  // namespace dilizi
