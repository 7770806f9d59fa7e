// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fonts and colours of the classic widget look that every screen
// shares. Its relief borders are in relief.h, its stacking layout in
// pack_layout.h.

#include <QColor>
#include <QFont>
#include <QString>

namespace dilizi {

enum class FontStyle { normal, bold, underline };

// Helvetica of the given size in points; fontconfig resolves it to a
// metric-compatible face on Linux.
QFont helvetica(int points, FontStyle style = FontStyle::normal);

// A colour string of the palette ("#rrggbb" or a name such as "white").
inline QColor colour(const QString& name) { return QColor(name); }

}  // namespace dilizi
