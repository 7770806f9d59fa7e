// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

#include <span>

namespace dilizi {

// One size of the icon: `size` x `size` premultiplied ARGB pixels, row by row.
struct IconImage {
  int size;
  const unsigned int* pixels;
};

// The icon drawn at build time, in every size that the build drew: the small
// sizes from their own pixel drawings, the others from the desktop entry's
// SVG (generated into window_icon_images.cpp).
std::span<const IconImage> window_icon_images();

// The game's icon, for the window, its dialogs and the task switcher.
QIcon window_icon();

}  // namespace dilizi
