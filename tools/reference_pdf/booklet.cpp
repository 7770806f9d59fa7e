// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "booklet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUuid>

#include <cmath>
#include <string>

#include "references.h"
#include "word_pools.h"

namespace dilizi::booklet {

namespace {

// Builds the booklet as HTML from the reference links and the three word pools, lets Qt lay it out
// and paint it into a PDF in memory, then has the pdf helpers add language, author and bookmarks.
// Control runs from complete_booklet() through write_booklet() to booklet_html(). The headings in
// the HTML and the headings looked up for bookmarks come from the same table and functions, so
// their texts agree. Bookmark positions are measured on the very layout that is painted
// afterwards.
struct LevelSection {
  const char* title;
  const std::vector<std::string>& pool;
};

const LevelSection LEVEL_SECTIONS[] = {
    {"Kolay seviye", dilizi::EASY_LIST},
    {"Orta seviye", dilizi::MEDIUM_LIST},
    {"Zor seviye", dilizi::HARD_LIST},
};

// Shared by the HTML and the bookmark search: a text changed in only one of them would leave a
// heading unfound, and write_booklet() would return nothing.
const char DICTIONARIES_HEADING[] = "Sözlükler";

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Names the booklets of this game among documents with identifiers made
// from their content.
const QUuid BOOKLET_NAMESPACE(QStringLiteral("{5d1b1f0e-6a57-4c1e-9a3e-2f7c0d7e4b21}"));
#endif

// Without escaping, a "<" or "&" in a word would be read as markup.
QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Goes into the HTML unescaped and is compared with the plain text of the laid-out block, so a
// title must hold no markup characters. A pool of 50 gives "Kolay seviye (50 kelime)".
QString level_heading(const LevelSection& section) {
  return QStringLiteral("%1 (%2 kelime)").arg(QString::fromUtf8(section.title)).arg(section.pool.size());
}

QString chain_table(const std::vector<std::string>& pool) {
  QString html = QStringLiteral(
      "<table width='100%' border='1' cellspacing='0' cellpadding='3'>"
      "<thead><tr><th width='12%'>Kart</th><th>Tarihî biçimler</th><th width='22%'>Bugünkü biçim</th></tr></thead>");
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const std::vector<std::string> steps = dilizi::parse_item(pool[i]);
    QString history;
    // Every step but the last: a, b, c puts "a → b" in the history column and leaves c for the
    // last one. A single step leaves the history empty.
    for (std::size_t s = 0; s + 1 < steps.size(); ++s) {
      if (s > 0) history += QStringLiteral(" → ");
      history += escaped(steps[s]);
    }
    // The history and the last form are filled in by one arg() call, so a "%" and digit in the
    // first cannot be taken as the place of the second.
    html += QStringLiteral("<tr><td align='center'>%1</td><td>%2</td><td><b>%3</b></td></tr>")
                .arg(i + 1)
                .arg(history, escaped(steps.back()));
  }
  return html + QStringLiteral("</table>");
}

// The headings that get a bookmark, in the booklet's order.
QStringList section_headings() {
  QStringList headings{QString::fromUtf8(DICTIONARIES_HEADING)};
  for (const LevelSection& section : LEVEL_SECTIONS) headings.append(level_heading(section));
  return headings;
}

}  // namespace

QString booklet_html() {
  // The first line stands on the top margin itself, not a heading's space
  // below it.
  QString html = QStringLiteral(
                     "<h1 align='center' style='margin-top:0px'>%1</h1>"
                     "<h2 align='center'>%2</h2>"
                     "<p>Bu kitapçık, DİLİZİ oyunundaki kelimelerin tarihî biçimlerini ve oyunun yararlandığı "
                     "çevrim içi etimoloji sözlüklerini bir arada sunar. Her zincir, bir kelimenin en eski "
                     "biçiminden bugünkü biçimine uzanan yolunu gösterir.</p>"
                     "<h2>%3</h2><ul>")
                     .arg(QString::fromUtf16(BOOKLET_AUTHOR), QString::fromUtf16(BOOKLET_TITLE),
                          QString::fromUtf8(DICTIONARIES_HEADING));
  for (const dilizi::ReferenceLink& link : dilizi::REFERENCE_LINKS) {
    const QString address = QString::fromUtf8(link.address).toHtmlEscaped();
    html += QStringLiteral("<li><a href='%1'>%1</a></li>").arg(address);
  }
  html += QStringLiteral("</ul>");
  for (const LevelSection& section : LEVEL_SECTIONS) {
    html += QStringLiteral("<h2>%1</h2>").arg(level_heading(section));
    html += chain_table(section.pool);
  }
  return html;
}

std::optional<WrittenBooklet> write_booklet() {
  const QString html = booklet_html();
  QByteArray bytes;
  std::vector<pdf::Bookmark> bookmarks;
  {  // the bytes are complete once the writer is gone
    // The buffer, writer and painter go in reverse order at the end of the block: the painter
    // finishes the document while the buffer it is written to still exists.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 gives every document an identifier, by default a random one:
    // this one is drawn from the booklet's own text.
    writer.setDocumentId(QUuid::createUuidV5(BOOKLET_NAMESPACE, html.toUtf8()));
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    // From Qt 6.9 on the writer names the author itself, in its metadata too.
    writer.setAuthor(QString::fromUtf16(BOOKLET_AUTHOR));
#endif
    writer.setTitle(QString::fromUtf16(BOOKLET_TITLE));
    writer.setCreator(QString::fromUtf16(BOOKLET_AUTHOR));
    // Page size and margins are set before the painter begins, since it opens the first page with
    // the layout it finds.
    writer.setPageSize(QPageSize(QPageSize::A4));
    const QMarginsF margins(BOOKLET_MARGIN_MM, BOOKLET_MARGIN_MM, BOOKLET_MARGIN_MM, BOOKLET_MARGIN_MM);
    writer.setPageMargins(margins, QPageLayout::Millimeter);

    QPainter painter(&writer);
    if (!painter.isActive()) return std::nullopt;
    QTextDocument document;
    // Laid out on the writer's own pages: QTextDocument::print() would add
    // margins of 2 cm of its own inside the writer's.
    document.documentLayout()->setPaintDevice(&writer);
    document.setDocumentMargin(0);
    const QFont font(QStringLiteral("Helvetica"), 10);
    document.setDefaultFont(font);
    document.setHtml(html);
    // The foot of each page, above its margin, holds the page number.
    const qreal foot = 2 * QFontMetricsF(font, &writer).height();
    // The text area is shorter than the printable page by the foot, so no line runs into the page
    // number.
    const QSizeF body(writer.width(), writer.height() - foot);
    document.setPageSize(body);

    const QPageLayout layout = writer.pageLayout();
    const QRectF page_points = layout.fullRect(QPageLayout::Point);
    const QRectF paint_points = layout.paintRect(QPageLayout::Point);
    const qreal points_per_pixel = 72.0 / writer.resolution();
    const QStringList headings = section_headings();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      // The booklet's title is an h2 too; it is not among the headings and gets no bookmark.
      if (block.blockFormat().headingLevel() != 2 || !headings.contains(block.text())) continue;
      const qreal top = document.documentLayout()->blockBoundingRect(block).top();
      // The layout is one tall strip cut into pages of the body's height: with a height of 1000, a
      // heading at 2300 is on page 2, counted from 0, and 300 down.
      const int page = int(std::floor(top / body.height()));
      const qreal on_page = top - page * body.height();
      // PDF measures upwards from the foot of the sheet in points, the layout downwards in pixels.
      // On A4, 842 points high, a heading at the very top below an 18 mm margin comes to about
      // 791.
      bookmarks.push_back({block.text(), page, page_points.height() - paint_points.top() - on_page * points_per_pixel});
    }
    if (bookmarks.size() != std::size_t(headings.size())) return std::nullopt;

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
      // The painter has opened the first page already; asking for one there would leave a blank
      // sheet in front.
      if (page > 0 && !writer.newPage()) return std::nullopt;
      const QRectF view(QPointF(0, page * body.height()), body);
      painter.save();
      // Moves this page's slice of the strip to the top of the sheet. The clip is set after it
      // because it is given in the strip's coordinates.
      painter.translate(0, -view.top());
      painter.setClipRect(view);
      context.clip = view;
      document.documentLayout()->draw(&painter, context);
      // Drops the shift and the clip, which would otherwise hide the page number below the body.
      painter.restore();
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(0, body.height(), body.width(), foot), Qt::AlignRight | Qt::AlignBottom,
                       QString::number(page + 1));
    }
  }
  return WrittenBooklet{bytes, bookmarks};
}

std::optional<QByteArray> complete_booklet() {
  const std::optional<WrittenBooklet> written = write_booklet();
  if (!written) return std::nullopt;
  const pdf::DocumentFacts facts{BOOKLET_LANGUAGE, QString::fromUtf16(BOOKLET_AUTHOR), written->bookmarks};
  return pdf::with_document_facts(written->pdf, facts);
}

}  // namespace dilizi::booklet
