#pragma once

#include <QIcon>

#include <span>

namespace dilizi {

// One size of the icon: `size` x `size` premultiplied ARGB pixels, row by row.
struct IconImage {
  int size;
  const unsigned int* pixels;
};

// The icon drawn from the desktop entry's SVG at build time, in every size
// that the build drew (generated into window_icon_images.cpp).
std::span<const IconImage> window_icon_images();

// The game's icon, for the window, its dialogs and the task switcher.
QIcon window_icon();

}  // namespace dilizi
