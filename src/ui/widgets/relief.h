// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The 3D relief borders of the classic widget look, drawn in shades of a
// widget's own background.

#include <QColor>

class QPainter;
class QRect;

namespace dilizi {

enum class Relief { flat, raised, sunken, groove, solid };

struct Border {
  int width = 0;
  Relief relief = Relief::flat;
};

// Draws `border` inside `rect`: raised is light at the top left and dark at
// the bottom right, sunken the reverse, groove an etched double line, solid a
// plain line in `line_colour`. The shades come from `background`.
void paint_relief(QPainter& painter, const QRect& rect, const QColor& background, const QColor& line_colour,
                  Border border);

}  // namespace dilizi
