#include "label.h"

#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>

#include <cmath>
#include <limits>

#include "input_guard.h"

namespace dilizi {

namespace {

// Symbols that the text font would draw as small monochrome glyphs, or not
// at all: pictographs, and the older symbols followed by the emoji
// variation selector U+FE0F.
bool starts_emoji(char32_t c, char32_t next) {
  return c >= 0x1F000 || next == 0xFE0F || c == 0x2753 || c == 0x2754 || c == 0x2755 || c == 0x2757;
}

bool continues_emoji(char32_t c) { return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF); }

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
// font every time, which a kept layout never does again. Emptied with the
// application, before the fonts that the layouts hold go.
using LayoutCache = QCache<QString, std::shared_ptr<const LaidOutText>>;

LayoutCache& layout_cache() {
  static LayoutCache* cache = [] {
    auto* created = new LayoutCache(500);  // the texts last laid out
    qAddPostRoutine([] { layout_cache().clear(); });
    return created;
  }();
  return *cache;
}

std::shared_ptr<const LaidOutText> shared_layout(const QString& text, const QFont& font, int wrap_length) {
  const QString key = font.key() + QChar(0x1f) + QString::number(wrap_length) + QChar(0x1f) + text;
  LayoutCache& cache = layout_cache();
  if (const auto* kept = cache.object(key)) return *kept;
  auto laid_out = lay_out(text, font, wrap_length);
  cache.insert(key, new std::shared_ptr<const LaidOutText>(laid_out));
  return laid_out;
}

}  // namespace

Label::Label(const LabelOptions& options, QWidget* parent)
    : QWidget(parent),
      text_(options.text),
      background_(options.background),
      foreground_(options.foreground),
      pad_x_(options.pad_x.value_or(0)),
      pad_y_(options.pad_y.value_or(0)),
      border_{options.border_width.value_or(0), options.relief.value_or(Relief::flat)},
      width_chars_(options.width_chars),
      height_lines_(options.height_lines),
      wrap_length_(options.wrap_length) {
  // Every pixel is painted over by the background, so what lies beneath is
  // never painted for nothing: the pulsing title repaints only itself and
  // the strip around it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(options.font);
  if (options.cursor) setCursor(*options.cursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lay_out_text();
}

void Label::set_background(const QString& colour) {
  background_ = colour;
  update();
}

void Label::set_relief(Relief relief) {
  border_.relief = relief;
  update();
}

void Label::changeEvent(QEvent* event) {
  // A new font, as the pulsing title gets at every step, changes the size.
  // The constructor's own font comes before any layout, which the
  // constructor then makes once.
  if (event->type() == QEvent::FontChange && laid_out_) {
    lay_out_text();
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

void Label::lay_out_text() { laid_out_ = shared_layout(text_, font(), wrap_length_); }

QSize Label::sizeHint() const {
  const QFontMetrics metrics(font());
  const int width = width_chars_ > 0 ? width_chars_ * metrics.horizontalAdvance(QLatin1Char('0'))
                                     : static_cast<int>(std::ceil(laid_out_->size.width()));
  const int height = height_lines_ > 0 ? height_lines_ * metrics.lineSpacing()
                                       : std::max(metrics.lineSpacing(), static_cast<int>(std::ceil(laid_out_->size.height())));
  const int frame = border_.width;
  return {width + 2 * (pad_x_ + frame), height + 2 * (pad_y_ + frame)};
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = colour(background_);
  painter.fillRect(rect(), back);
  painter.setPen(colour(foreground_));
  // Each line is centred on its own, the block of lines in the middle.
  const QSizeF text_size = laid_out_->size;
  const QPointF origin((width() - text_size.width()) / 2, (height() - text_size.height()) / 2);
  for (int i = 0; i < laid_out_->layout.lineCount(); ++i) {
    const QTextLine line = laid_out_->layout.lineAt(i);
    const qreal indent = (text_size.width() - line.naturalTextWidth()) / 2;
    line.draw(&painter, origin + QPointF(indent, 0));
  }
  paint_relief(painter, rect(), back, colour(foreground_), border_);
}

void Label::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && press_action_) {
    run_command(press_action_);
    return;
  }
  QWidget::mousePressEvent(event);
}

Panel::Panel(const QString& background, Border border, Qt::Orientation orientation, QWidget* parent,
             const QString& line_colour)
    : QWidget(parent),
      background_(background),
      line_colour_(line_colour),
      border_(border),
      pack_(new PackLayout(orientation, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // as a label, painted all over
  pack_->setContentsMargins(border.width, border.width, border.width, border.width);
}

void Panel::set_background(const QString& colour) {
  background_ = colour;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = colour(background_);
  painter.fillRect(rect(), back);
  paint_relief(painter, rect(), back, colour(line_colour_), border_);
}

}  // namespace dilizi
