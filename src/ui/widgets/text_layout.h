// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines of a label's text, laid out once and shared.

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace dilizi {

// A text laid out in lines, and the size of the block of lines.
struct LaidOutText {
  QTextLayout layout;
  QSizeF size;
};

// `text` in `font`, in lines no longer than `wrap_length` (0: one line),
// emoji drawn from the colour emoji font. Every label that shows the same
// text in the same font and wrapping shares one layout: a theme switch builds
// its screen again from the same texts, and shaping a colour emoji decodes
// its PNG image from the font every time, which a kept layout never does
// again.
std::shared_ptr<const LaidOutText> shared_layout(const QString& text, const QFont& font, int wrap_length);

}  // namespace dilizi
