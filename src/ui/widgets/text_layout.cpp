// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_layout.h"

#include <QCache>
#include <QCoreApplication>
#include <QList>
#include <QTextCharFormat>

#include <algorithm>
#include <limits>
#include <utility>

#include "emoji.h"

namespace dilizi {

namespace {

// Formats that draw the emoji runs of `text` with the colour emoji font at
// the size of `font`, leaving blanks and letters to the label's font.
QList<QTextLayout::FormatRange> emoji_formats(const QString& text, const QFont& font) {
  QList<QTextLayout::FormatRange> formats;
  const QList<uint> code_points = text.toUcs4();
  int offset = 0;  // in UTF-16 units
  for (qsizetype i = 0; i < code_points.size();) {
    const char32_t next = i + 1 < code_points.size() ? code_points[i + 1] : 0;
    if (!starts_emoji(code_points[i], next)) {
      offset += QChar::requiresSurrogates(code_points[i]) ? 2 : 1;
      ++i;
      continue;
    }
    const int start = offset;
    do {
      offset += QChar::requiresSurrogates(code_points[i]) ? 2 : 1;
      ++i;
    } while (i < code_points.size() && continues_emoji(code_points[i]));
    QTextCharFormat format;
    QFont emoji(QStringLiteral("Noto Color Emoji"));
    emoji.setPointSizeF(font.pointSizeF());
    format.setFont(emoji, QTextCharFormat::FontPropertiesAll);
    formats.append({start, offset - start, format});
  }
  return formats;
}

// `text` in `font`, in lines no longer than `wrap_length` (0: one line).
std::shared_ptr<const LaidOutText> lay_out(const QString& text, const QFont& font, int wrap_length) {
  auto laid_out = std::make_shared<LaidOutText>();
  QTextLayout& layout = laid_out->layout;
  layout.setText(text);
  layout.setFont(font);
  layout.setFormats(emoji_formats(text, font));
  QTextOption option(Qt::AlignLeft);  // centred by paintEvent, line by line
  option.setWrapMode(wrap_length > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  const qreal line_width = wrap_length > 0 ? wrap_length : std::numeric_limits<qreal>::max() / 4;
  qreal height = 0, width = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(line_width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    width = std::max(width, line.naturalTextWidth());
  }
  layout.endLayout();
  laid_out->size = QSizeF(width, height);
  return laid_out;
}

// Laid-out texts, shared by every label that shows the same text in the
// same font and wrapping. A theme switch builds its screen again from the
// same texts, and shaping a colour emoji decodes its PNG image from the
// font every time, which a kept layout never does again. One for each
// application, deleted as it ends, before the fonts that the layouts hold
// go; a later application, as a test may make, starts one of its own.
using LayoutCache = QCache<QString, std::shared_ptr<const LaidOutText>>;

LayoutCache& layout_cache() {
  static LayoutCache* cache = nullptr;
  if (!cache) {
    cache = new LayoutCache(500);  // the texts last laid out
    // Qt calls each routine once, as the application that it was added
    // under ends.
    qAddPostRoutine([] { delete std::exchange(cache, nullptr); });
  }
  return *cache;
}

}  // namespace

std::shared_ptr<const LaidOutText> shared_layout(const QString& text, const QFont& font, int wrap_length) {
  const QString key = font.key() + QChar(0x1f) + QString::number(wrap_length) + QChar(0x1f) + text;
  LayoutCache& cache = layout_cache();
  if (const auto* kept = cache.object(key)) return *kept;
  auto laid_out = lay_out(text, font, wrap_length);
  cache.insert(key, new std::shared_ptr<const LaidOutText>(laid_out));
  return laid_out;
}

}  // namespace dilizi
