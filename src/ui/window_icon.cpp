/*
 * Builds one icon from a PNG resource for each listed size.
 */
#include "window_icon.h"

#include "window_icon_sizes.h"

namespace dilizi {

QIcon window_icon() {
  QIcon icon;
  for (const int size : WINDOW_ICON_SIZES) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
  return icon;
}

}  // namespace dilizi
