// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a PDF as Qt's writer leaves it, and adding to it what that writer
// cannot say: the document's language, its author and its bookmarks. The
// additions are appended as an incremental update, so that every byte the
// writer wrote stays where it was, and they depend on nothing but their
// input: the same file and facts give the same bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace dilizi::pdf {

// The objects of a PDF with classic cross-reference tables, as the newest
// update of each leaves them.
class PdfFile {
 public:
  // Nothing when `bytes` is not such a PDF or its tables do not hold.
  static std::optional<PdfFile> read(const QByteArray& bytes);

  // The text between "N 0 obj" and "endobj"; empty for an unknown object.
  QByteArray object(int number) const;
  // The dictionary of the newest trailer, "<<" and ">>" included.
  const QByteArray& trailer() const { return _trailer; }
  // Where the newest cross-reference table starts.
  qsizetype last_table() const { return _last_table; }
  // The page objects, in page order.
  QList<int> pages() const;

 private:
  QByteArray _bytes;
  std::map<int, qsizetype> _offsets;
  QByteArray _trailer;
  qsizetype _last_table = -1;
};

// The outermost dictionary of an object, "<<" and ">>" included; empty when
// the object does not start with one.
QByteArray dictionary(const QByteArray& object);
// The object that `key` of `dictionary` refers to as "N 0 R"; -1 without.
int reference(const QByteArray& dictionary, const QByteArray& key);
// A text as a PDF string: UTF-16BE with its byte order mark, in hex.
QByteArray text_string(const QString& text);
// The text of a PDF string in UTF-16BE with its byte order mark, literal or
// hex, as Qt's writer and `text_string` write texts; nothing for another.
std::optional<QString> read_text_string(const QByteArray& pdf_string);
// The text that is the value of `key` in `dictionary`, read so.
std::optional<QString> text_value(const QByteArray& dictionary, const QByteArray& key);

// A bookmark: its title and the place it leads to, a page (from 0) and the
// height on it, in points from the page's foot, that the view's top is put at.
struct Bookmark {
  QString title;
  int page;
  double top;
};

// What a document says of itself beyond what Qt's writer writes.
struct DocumentFacts {
  QByteArray language;  // a language tag such as "tr"
  QString author;
  std::vector<Bookmark> bookmarks;  // one level, in this order
};

// `pdf` with `facts` appended as an incremental update: the catalog names
// the language and the bookmarks and opens with them shown, the information
// dictionary names the author unless it already names one. Nothing when `pdf`
// cannot be read, already names a language or has bookmarks, or a bookmark
// leads to a page it does not have.
std::optional<QByteArray> with_document_facts(const QByteArray& pdf, const DocumentFacts& facts);

}  // namespace dilizi::pdf
