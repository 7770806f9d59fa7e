// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the reference booklet that is installed beside the game.
// Usage: reference_pdf OUTPUT.pdf (in the offscreen platform).
// Reproducible: the same sources give the same bytes, and every date in it
// is SOURCE_DATE_EPOCH when that is set.

#include <QByteArray>
#include <QDateTime>
#include <QGuiApplication>
#include <QHashSeed>
#include <QSaveFile>
#include <QString>
#include <QTimeZone>

#include <ctime>
#include <iostream>
#include <optional>

#include "booklet.h"

namespace {

// Puts the date of SOURCE_DATE_EPOCH in place of the moment of writing,
// wherever the writer states it: as "D:YYYYMMDDHHmmSSZ" in the document's
// creation and modification dates, and from Qt 6.8 on also as
// "YYYY-MM-DDTHH:mm:SS" in its XMP metadata. Both notations of the new date
// have the same length, so every offset in the file stays right.
bool date_from_source_epoch(QByteArray& pdf, const QByteArray& epoch) {
  bool ok = false;
  const qint64 seconds = epoch.toLongLong(&ok);
  if (!ok) return false;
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
  return true;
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
  std::optional<QByteArray> pdf = dilizi::booklet::complete_booklet();
  if (!pdf) {
    std::cerr << "reference_pdf: could not write the booklet\n";
    return 1;
  }
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  if (!epoch.isEmpty() && !date_from_source_epoch(*pdf, epoch)) {
    std::cerr << "reference_pdf: could not date the booklet from SOURCE_DATE_EPOCH=" << epoch.constData() << '\n';
    return 1;
  }
  // A build stopped half-way leaves no half-written booklet behind.
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size() || !file.commit()) {
    std::cerr << "reference_pdf: could not write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
