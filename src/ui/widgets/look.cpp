// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "look.h"

namespace dilizi {

QFont helvetica(int points, FontStyle style) {
  QFont font(QStringLiteral("Helvetica"), points);
  font.setBold(style == FontStyle::bold);
  font.setUnderline(style == FontStyle::underline);
  return font;
}

}  // namespace dilizi
