// Writes the reference booklet that is installed beside the game: the two
// online dictionaries and every chain of the three levels with its card
// number. Usage: reference_pdf OUTPUT.pdf (in the offscreen platform).
// Reproducible: the same sources give the same bytes, and every date in it
// is SOURCE_DATE_EPOCH when that is set.

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QTimeZone>
#include <QUuid>
#include <QTextDocument>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "references.h"
#include "word_pools.h"

namespace {

struct LevelSection {
  const char* title;
  const std::vector<std::string>& pool;
};

// Names the booklets of this game among documents with identifiers made
// from their content.
const QUuid BOOKLET_NAMESPACE(QStringLiteral("{5d1b1f0e-6a57-4c1e-9a3e-2f7c0d7e4b21}"));

QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString chain_table(const std::vector<std::string>& pool) {
  QString html = QStringLiteral(
      "<table width='97%' border='1' cellspacing='0' cellpadding='3'>"
      "<thead><tr><th width='12%'>Kart</th><th>Tarihî biçimler</th><th width='22%'>Bugünkü biçim</th></tr></thead>");
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const std::vector<std::string> steps = dilizi::parse_item(pool[i]);
    QString history;
    for (std::size_t s = 0; s + 1 < steps.size(); ++s) {
      if (s > 0) history += QStringLiteral(" → ");
      history += escaped(steps[s]);
    }
    html += QStringLiteral("<tr><td align='center'>%1</td><td>%2</td><td><b>%3</b></td></tr>")
                .arg(i + 1)
                .arg(history, escaped(steps.back()));
  }
  return html + QStringLiteral("</table>");
}

QString booklet() {
  QString html = QStringLiteral(
      "<h1 align='center'>DİLİZİ</h1>"
      "<h2 align='center'>Kadim Söz: Etimoloji Sözlükleri ve Kelime Zincirleri</h2>"
      "<p>Bu kitapçık, DİLİZİ oyunundaki kelimelerin tarihî biçimlerini ve oyunun yararlandığı "
      "çevrim içi etimoloji sözlüklerini bir arada sunar. Her zincir, bir kelimenin en eski biçiminden "
      "bugünkü biçimine uzanan yolunu gösterir.</p>"
      "<h2>Sözlükler</h2><ul>");
  for (const dilizi::ReferenceLink& link : dilizi::REFERENCE_LINKS) {
    const QString address = QString::fromUtf8(link.address).toHtmlEscaped();
    html += QStringLiteral("<li><a href='%1'>%1</a></li>").arg(address);
  }
  html += QStringLiteral("</ul>");
  const LevelSection sections[] = {
      {"Kolay seviye", dilizi::EASY_LIST},
      {"Orta seviye", dilizi::MEDIUM_LIST},
      {"Zor seviye", dilizi::HARD_LIST},
  };
  for (const LevelSection& section : sections) {
    html += QStringLiteral("<h2>%1 (%2 kelime)</h2>").arg(QString::fromUtf8(section.title)).arg(section.pool.size());
    html += chain_table(section.pool);
  }
  return html;
}

// Puts the date of SOURCE_DATE_EPOCH in place of the moment of writing,
// wherever the writer states it: as "D:YYYYMMDDHHmmSSZ" in the document's
// creation and modification dates, and from Qt 6.8 on also as
// "YYYY-MM-DDTHH:mm:SS" in its XMP metadata. Both notations of the new date
// have the same length, so every offset in the file stays right.
bool date_from_source_epoch(const QString& path, const QByteArray& epoch) {
  bool ok = false;
  const qint64 seconds = epoch.toLongLong(&ok);
  if (!ok) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  QByteArray pdf = file.readAll();
  const QByteArray key("/CreationDate (D:");
  const qsizetype start = pdf.indexOf(key);
  const qsizetype end = pdf.indexOf(')', start);
  const QDateTime source_date = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
  const QByteArray pdf_date = source_date.toString(u"yyyyMMddHHmmss").toLatin1() + 'Z';
  if (start < 0 || end < 0 || end - start - key.size() != pdf_date.size()) return false;
  const QByteArray written = pdf.mid(start + key.size(), pdf_date.size());
  const QDateTime written_date = QDateTime::fromString(QString::fromLatin1(written), u"yyyyMMddHHmmss'Z'");
  if (!written_date.isValid()) return false;
  pdf.replace("(D:" + written + ')', "(D:" + pdf_date + ')');
  pdf.replace(written_date.toString(u"yyyy-MM-ddTHH:mm:ss").toLatin1(),
              source_date.toString(u"yyyy-MM-ddTHH:mm:ss").toLatin1());
  return file.seek(0) && file.write(pdf) == pdf.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Fonts are subset in hash order: a fixed seed keeps the bytes the same
  // from one build to the next. UTC keeps the date in its shortest form.
  QHashSeed::setDeterministicGlobalSeed();
  qputenv("TZ", "UTC");
  tzset();
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: reference_pdf OUTPUT.pdf\n";
    return 2;
  }
  {  // the file is complete once the writer is gone
    const QString html = booklet();
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 gives every document an identifier, by default a random one:
    // this one is drawn from the booklet's own text.
    writer.setDocumentId(QUuid::createUuidV5(BOOKLET_NAMESPACE, html.toUtf8()));
#endif
    writer.setTitle(QStringLiteral("Kadim Söz: Etimoloji Sözlükleri"));
    writer.setCreator(QStringLiteral("DİLİZİ"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Helvetica"), 10));
    document.setHtml(html);
    // Without a page size of its own the document is laid out on the
    // writer's pages and numbered at their foot.
    document.print(&writer);
  }

  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  if (!epoch.isEmpty() && !date_from_source_epoch(QString::fromLocal8Bit(argv[1]), epoch)) {
    std::cerr << "reference_pdf: could not date the booklet from SOURCE_DATE_EPOCH=" << epoch.constData() << '\n';
    return 1;
  }
  return 0;
}
