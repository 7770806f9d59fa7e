// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference booklet as a reader's PDF viewer meets it: the language,
// title and author it states, the bookmarks it opens with and the margins
// of its pages, measured in the pages' own drawing; and the incremental
// update that states what Qt's writer cannot, on small documents of the
// writer's.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <ostream>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "booklet.h"
#include "pdf_update.h"
#include "word_pools.h"

namespace {

using dilizi::booklet::BOOKLET_MARGIN_MM;
using dilizi::pdf::Bookmark;
using dilizi::pdf::dictionary;
using dilizi::pdf::DocumentFacts;
using dilizi::pdf::PdfFile;
using dilizi::pdf::reference;
using dilizi::pdf::text_string;
using dilizi::pdf::text_value;
using dilizi::pdf::with_document_facts;

constexpr double POINTS_PER_MM = 72 / 25.4;

// A document of Qt's writer with `pages` pages, each saying its number.
QByteArray writer_pdf(int pages) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Deneme"));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.drawText(100, 100, QString::number(page + 1));
    }
  }
  return bytes;
}

const DocumentFacts THREE_PAGE_FACTS{
    "tr", QStringLiteral("DİLİZİ"), {{QStringLiteral("Birinci"), 0, 800}, {QStringLiteral("Üçüncü (son)"), 2, 421.5}}};

struct ReadBookmark {
  QString title;
  int page;  // from 0
  double top;
};

// The bookmarks of `file`, walked from the first by each one's /Next, each
// checked against its neighbours and its parent.
std::vector<ReadBookmark> bookmarks_of(const PdfFile& file) {
  std::vector<ReadBookmark> found;
  const QByteArray catalog = dictionary(file.object(reference(file.trailer(), "/Root")));
  const int outlines = reference(catalog, "/Outlines");
  const QByteArray root = dictionary(file.object(outlines));
  EXPECT_TRUE(root.contains("/Type /Outlines")) << root.constData();
  const QList<int> pages = file.pages();
  int previous = -1;
  for (int item = reference(root, "/First"); item >= 0 && found.size() < 100;) {
    const QByteArray entry = dictionary(file.object(item));
    EXPECT_EQ(reference(entry, "/Parent"), outlines);
    EXPECT_EQ(reference(entry, "/Prev"), previous);
    const QRegularExpressionMatch dest =
        QRegularExpression(QStringLiteral(R"(/Dest \[(\d+) 0 R /XYZ null ([0-9.]+) null\])"))
            .match(QString::fromLatin1(entry));
    EXPECT_TRUE(dest.hasMatch()) << entry.constData();
    found.push_back({text_value(entry, "/Title").value_or(QStringLiteral("?")),
                     int(pages.indexOf(dest.captured(1).toInt())), dest.captured(2).toDouble()});
    previous = item;
    item = reference(entry, "/Next");
  }
  EXPECT_EQ(reference(root, "/Last"), previous);
  EXPECT_TRUE(root.contains("/Count " + QByteArray::number(qsizetype(found.size())) + '\n'));
  return found;
}

// --- The update, on the writer's own documents ---------------------------

TEST(DocumentFactsUpdate, KeepsEveryByteTheWriterWroteAndAddsAWellFormedUpdate) {
  const QByteArray original = writer_pdf(3);
  const std::optional<QByteArray> updated = with_document_facts(original, THREE_PAGE_FACTS);
  ASSERT_TRUE(updated);
  ASSERT_TRUE(updated->startsWith(original));
  ASSERT_TRUE(updated->endsWith("%%EOF\n"));
  const QByteArray update = updated->mid(original.size());

  // Read by hand, apart from the reader: the update's table points at each
  // of its objects, and its trailer at the writer's table before it.
  const QRegularExpressionMatch start =
      QRegularExpression(QStringLiteral(R"(startxref\n(\d+)\n%%EOF\n$)")).match(QString::fromLatin1(update));
  ASSERT_TRUE(start.hasMatch());
  const qsizetype table = start.captured(1).toLongLong();
  ASSERT_GT(table, original.size());
  ASSERT_TRUE(updated->mid(table).startsWith("xref\n"));
  const QString tables = QString::fromLatin1(updated->mid(table));
  QRegularExpressionMatchIterator subsections =
      QRegularExpression(QStringLiteral(R"((?:^|\n)(\d+) (\d+)\n)")).globalMatch(tables);
  int objects = 0;
  while (subsections.hasNext()) {
    const QRegularExpressionMatch subsection = subsections.next();
    const qsizetype entries = subsection.capturedEnd();
    for (int i = 0; i < subsection.captured(2).toInt(); ++i) {
      const QString entry = tables.mid(entries + 20 * i, 20);
      ASSERT_TRUE(entry.endsWith(QStringLiteral(" 00000 n \n"))) << entry.toStdString();
      const QByteArray header = QByteArray::number(subsection.captured(1).toInt() + i) + " 0 obj\n";
      EXPECT_TRUE(updated->mid(entry.left(10).toLongLong(), header.size()) == header) << header.constData();
      ++objects;
    }
  }
  // The catalog, the information dictionary, the outline's root and its two items.
  EXPECT_EQ(objects, 5);
  const std::optional<PdfFile> before = PdfFile::read(original);
  const std::optional<PdfFile> after = PdfFile::read(*updated);
  ASSERT_TRUE(before && after);
  EXPECT_TRUE(after->trailer().contains("/Prev " + QByteArray::number(before->last_table()) + '\n'));
  EXPECT_EQ(reference(after->trailer(), "/Root"), reference(before->trailer(), "/Root"));
  EXPECT_EQ(after->pages(), before->pages());
  EXPECT_EQ(after->pages().size(), 3);
}

TEST(DocumentFactsUpdate, CatalogNamesTheLanguageAndOpensWithTheBookmarks) {
  const std::optional<QByteArray> updated = with_document_facts(writer_pdf(3), THREE_PAGE_FACTS);
  ASSERT_TRUE(updated);
  const std::optional<PdfFile> file = PdfFile::read(*updated);
  ASSERT_TRUE(file);
  const QByteArray catalog = dictionary(file->object(reference(file->trailer(), "/Root")));
  EXPECT_TRUE(catalog.contains("/Lang (tr)\n")) << catalog.constData();
  EXPECT_TRUE(catalog.contains("/PageMode /UseOutlines\n")) << catalog.constData();
  EXPECT_TRUE(catalog.contains("/Type /Catalog")) << catalog.constData();

  const std::vector<ReadBookmark> bookmarks = bookmarks_of(*file);
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_EQ(bookmarks[0].title, QStringLiteral("Birinci"));
  EXPECT_EQ(bookmarks[0].page, 0);
  EXPECT_DOUBLE_EQ(bookmarks[0].top, 800);
  EXPECT_EQ(bookmarks[1].title, QStringLiteral("Üçüncü (son)"));
  EXPECT_EQ(bookmarks[1].page, 2);
  EXPECT_DOUBLE_EQ(bookmarks[1].top, 421.5);
}

TEST(DocumentFactsUpdate, NamesTheAuthorAndKeepsTheTitle) {
  const std::optional<QByteArray> updated = with_document_facts(writer_pdf(3), THREE_PAGE_FACTS);
  ASSERT_TRUE(updated);
  const std::optional<PdfFile> file = PdfFile::read(*updated);
  ASSERT_TRUE(file);
  const QByteArray information = dictionary(file->object(reference(file->trailer(), "/Info")));
  EXPECT_EQ(text_value(information, "/Author"), QStringLiteral("DİLİZİ"));
  EXPECT_EQ(text_value(information, "/Title"), QStringLiteral("Deneme"));
  EXPECT_EQ(information.count("/Author"), 1);
}

// A one-page document made by hand, with `information` as its information
// dictionary.
QByteArray hand_made_pdf(const QByteArray& information) {
  const QByteArray objects[] = {information, "<< /Type /Catalog /Pages 3 0 R >>",
                                "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] >>"};
  QByteArray pdf = "%PDF-1.4\n";
  QByteArray table = "xref\n0 5\n0000000000 65535 f \n";
  for (int i = 0; i < 4; ++i) {
    table += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype start = pdf.size();
  return pdf + table + "trailer\n<< /Size 5 /Info 1 0 R /Root 2 0 R >>\nstartxref\n" + QByteArray::number(start) +
         "\n%%EOF\n";
}

// The bytes of a literal, zeros included.
template <std::size_t size>
QByteArray bytes_of(const char (&literal)[size]) {
  return QByteArray(literal, size - 1);
}

struct AuthorCase {
  const char* name;
  QByteArray information;
  QString author;  // as the update leaves it
};

// Named in the test's output by its name, not by its bytes.
void PrintTo(const AuthorCase& value, std::ostream* out) { *out << value.name; }

class DocumentFactsAuthor : public testing::TestWithParam<AuthorCase> {};

TEST_P(DocumentFactsAuthor, IsNamedOnceUnlessTheWriterNamedOne) {
  const std::optional<QByteArray> updated =
      with_document_facts(hand_made_pdf(GetParam().information), {"tr", QStringLiteral("DİLİZİ"), {}});
  ASSERT_TRUE(updated);
  const std::optional<PdfFile> file = PdfFile::read(*updated);
  ASSERT_TRUE(file);
  const QByteArray information = dictionary(file->object(reference(file->trailer(), "/Info")));
  EXPECT_EQ(text_value(information, "/Author"), GetParam().author) << information.constData();
  EXPECT_EQ(information.count("/Author"), 1) << information.constData();
  EXPECT_EQ(text_value(information, "/Title"), QStringLiteral("T")) << information.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Authors, DocumentFactsAuthor,
    testing::Values(
        AuthorCase{"none", bytes_of("<< /Title (\xfe\xff\0T) >>"), QStringLiteral("DİLİZİ")},
        AuthorCase{"empty_literal", bytes_of("<< /Author () /Title (\xfe\xff\0T) >>"), QStringLiteral("DİLİZİ")},
        AuthorCase{"empty_with_byte_order_mark", bytes_of("<< /Author <feff> /Title (\xfe\xff\0T) >>"),
                   QStringLiteral("DİLİZİ")},
        AuthorCase{"named", bytes_of("<< /Title (\xfe\xff\0T) /Author (\xfe\xff\0X) >>"), QStringLiteral("X")}),
    [](const testing::TestParamInfo<AuthorCase>& info) { return std::string(info.param.name); });

TEST(DocumentFactsUpdate, WithoutBookmarksTheCatalogNamesOnlyTheLanguage) {
  const std::optional<QByteArray> updated = with_document_facts(writer_pdf(2), {"tr", QStringLiteral("DİLİZİ"), {}});
  ASSERT_TRUE(updated);
  const std::optional<PdfFile> file = PdfFile::read(*updated);
  ASSERT_TRUE(file);
  const QByteArray catalog = dictionary(file->object(reference(file->trailer(), "/Root")));
  EXPECT_TRUE(catalog.contains("/Lang (tr)\n"));
  EXPECT_FALSE(catalog.contains("/Outlines"));
  EXPECT_FALSE(catalog.contains("/PageMode"));
}

TEST(DocumentFactsUpdate, SameDocumentAndFactsGiveTheSameBytes) {
  const QByteArray original = writer_pdf(3);
  EXPECT_EQ(with_document_facts(original, THREE_PAGE_FACTS), with_document_facts(original, THREE_PAGE_FACTS));
}

struct Refusal {
  const char* name;
  QByteArray (*pdf)();
  DocumentFacts facts;
};

void PrintTo(const Refusal& value, std::ostream* out) { *out << value.name; }

class DocumentFactsRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DocumentFactsRefusal, GivesNothing) { EXPECT_FALSE(with_document_facts(GetParam().pdf(), GetParam().facts)); }

QByteArray three_pages() { return writer_pdf(3); }

INSTANTIATE_TEST_SUITE_P(
    Refusals, DocumentFactsRefusal,
    testing::Values(
        Refusal{"not_a_pdf", [] { return QByteArray("<html>not a PDF</html>"); }, THREE_PAGE_FACTS},
        Refusal{"cut_before_its_table", [] { return three_pages().chopped(300); }, THREE_PAGE_FACTS},
        Refusal{"table_offset_points_elsewhere",
                [] {
                  QByteArray pdf = three_pages();
                  const qsizetype at = pdf.lastIndexOf("startxref\n") + 10;
                  pdf.replace(at, pdf.indexOf('\n', at) - at, "17");
                  return pdf;
                },
                THREE_PAGE_FACTS},
        Refusal{"already_names_a_language",
                [] {
                  return *with_document_facts(three_pages(), {"tr", {}, {}});
                },
                THREE_PAGE_FACTS},
        Refusal{"bookmark_beyond_the_last_page", three_pages, {"tr", {}, {{QStringLiteral("Dördüncü"), 3, 100}}}},
        Refusal{"bookmark_before_the_first_page", three_pages, {"tr", {}, {{QStringLiteral("Sıfırıncı"), -1, 100}}}},
        Refusal{"no_language", three_pages, {"", {}, {}}},
        Refusal{"language_that_would_break_its_string", three_pages, {"tr) /Evil (", {}, {}}}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(PdfTextString, ReadsBackEveryText) {
  for (const QString& text : {QString(), QStringLiteral("DİLİZİ"), QStringLiteral("Kadim Söz: (ve) \\ zincir"),
                              QStringLiteral("kâğıt → 📄")}) {
    EXPECT_EQ(dilizi::pdf::read_text_string(text_string(text)), text) << text.toStdString();
  }
  EXPECT_EQ(text_string(QStringLiteral("İ")), QByteArray("<feff0130>"));
  // Literal strings, as Qt's writer writes them: raw bytes, with escapes
  // for parentheses and backslashes, and octal ones.
  const QByteArray zero(1, '\0');
  const QByteArray literal = "(\xfe\xff" + zero + "D\\001\\060" + zero + "\\(" + zero + "\\)" + zero + "\\\\)";
  EXPECT_EQ(dilizi::pdf::read_text_string(literal), QStringLiteral("Dİ()\\"));
  EXPECT_FALSE(dilizi::pdf::read_text_string(literal.chopped(1)));
  EXPECT_FALSE(dilizi::pdf::read_text_string("(plain)"));
  EXPECT_FALSE(dilizi::pdf::read_text_string("<0130>"));
}

// --- The booklet itself ---------------------------------------------------

class Booklet : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::optional<QByteArray> booklet = dilizi::booklet::complete_booklet();
    ASSERT_TRUE(booklet);
    bytes = new QByteArray(*booklet);
  }
  static void TearDownTestSuite() {
    delete bytes;
    bytes = nullptr;
  }
  static PdfFile file() {
    const std::optional<PdfFile> read = PdfFile::read(*bytes);
    EXPECT_TRUE(read);
    return read.value_or(PdfFile());
  }
  static QByteArray* bytes;
};
QByteArray* Booklet::bytes = nullptr;

TEST_F(Booklet, SaysItIsTurkish) {
  const PdfFile booklet = file();
  const QByteArray catalog = dictionary(booklet.object(reference(booklet.trailer(), "/Root")));
  EXPECT_TRUE(catalog.contains("/Lang (tr)\n")) << catalog.constData();
}

TEST_F(Booklet, TitleIsItsHeadingAndTheGameItsAuthor) {
  const QString heading = QStringLiteral("Kadim Söz: Etimoloji Sözlükleri ve Kelime Zincirleri");
  EXPECT_TRUE(dilizi::booklet::booklet_html().contains(QStringLiteral("<h2 align='center'>") + heading +
                                                       QStringLiteral("</h2>")));
  const PdfFile booklet = file();
  const QByteArray information = dictionary(booklet.object(reference(booklet.trailer(), "/Info")));
  EXPECT_EQ(text_value(information, "/Title"), heading);
  EXPECT_EQ(text_value(information, "/Author"), QStringLiteral("DİLİZİ"));
  EXPECT_EQ(text_value(information, "/Creator"), QStringLiteral("DİLİZİ"));
}

TEST_F(Booklet, OpensWithABookmarkForTheDictionariesAndEachLevel) {
  const PdfFile booklet = file();
  const std::vector<ReadBookmark> bookmarks = bookmarks_of(booklet);
  const std::array<QString, 4> titles{QStringLiteral("Sözlükler"),
                                      QStringLiteral("Kolay seviye (%1 kelime)").arg(dilizi::EASY_LIST.size()),
                                      QStringLiteral("Orta seviye (%1 kelime)").arg(dilizi::MEDIUM_LIST.size()),
                                      QStringLiteral("Zor seviye (%1 kelime)").arg(dilizi::HARD_LIST.size())};
  ASSERT_EQ(bookmarks.size(), titles.size());
  const qsizetype pages = booklet.pages().size();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(bookmarks[i].title, titles[i]);
    EXPECT_GE(bookmarks[i].page, i == 0 ? 0 : bookmarks[i - 1].page) << titles[i].toStdString();
    EXPECT_LT(bookmarks[i].page, pages);
    // Within the page's margins, on A4.
    EXPECT_LE(bookmarks[i].top, 842 - BOOKLET_MARGIN_MM * POINTS_PER_MM + 0.5) << titles[i].toStdString();
    EXPECT_GE(bookmarks[i].top, BOOKLET_MARGIN_MM * POINTS_PER_MM) << titles[i].toStdString();
  }
  // The dictionaries and the easy level begin on the first page; the
  // levels of 99 and more chains each take pages of their own.
  EXPECT_EQ(bookmarks[0].page, 0);
  EXPECT_EQ(bookmarks[1].page, 0);
  EXPECT_GT(bookmarks[2].page, bookmarks[1].page);
  EXPECT_GT(bookmarks[3].page, bookmarks[2].page);
  EXPECT_TRUE(booklet.object(reference(dictionary(booklet.object(reference(booklet.trailer(), "/Root"))), "/Pages"))
                  .contains("/Count " + QByteArray::number(pages)));
}

// What a page draws, in points from the page's top left corner: where each
// run of glyphs starts on its baseline, with the size of its font, and the
// points of its lines and shapes.
struct PageInk {
  struct Glyphs {
    double x, baseline, size;
  };
  std::vector<Glyphs> glyphs;
  std::vector<QRectF> shapes;  // the bounds of each, as far as it is not clipped
};

QRectF bounds_of(const std::vector<QPointF>& points) {
  double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
  for (const QPointF& point : points) {
    left = std::min(left, point.x());
    right = std::max(right, point.x());
    top = std::min(top, point.y());
    bottom = std::max(bottom, point.y());
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// An affine matrix [a b c d e f] of PDF, which maps (x, y) to
// (a x + c y + e, b x + d y + f).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  QPointF map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This matrix applied after `first`.
  Matrix after(const Matrix& first) const {
    return {first.a * a + first.b * c, first.a * b + first.b * d,     first.c * a + first.d * c,
            first.c * b + first.d * d, first.e * a + first.f * c + e, first.e * b + first.f * d + f};
  }
};

// The operators that paint the current path.
const QStringList PAINTING{"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"};

// Plays a page's content stream as far as positions go: the graphics
// states, the current matrix, text positions and path construction.
PageInk ink_of(const QByteArray& content, double page_height) {
  PageInk ink;
  std::vector<QPointF> path;  // the path under construction
  struct GraphicsState {
    Matrix matrix;
    std::optional<QRectF> clip;  // the bounds of the clip, if any
  };
  std::vector<GraphicsState> saved;
  Matrix current, text_line;
  std::optional<QRectF> clip;
  bool clipping = false;  // the path under construction is to clip
  // What of the path under construction is left visible: a line may run
  // on far past the page's clip.
  const auto end_path = [&](bool painted) {
    if (!path.empty()) {
      QRectF bounds = bounds_of(path);
      if (painted) {
        if (clip)
          bounds = QRectF(QPointF(std::max(bounds.left(), clip->left()), std::max(bounds.top(), clip->top())),
                          QPointF(std::min(bounds.right(), clip->right()), std::min(bounds.bottom(), clip->bottom())));
        if (bounds.left() <= bounds.right() && bounds.top() <= bounds.bottom()) ink.shapes.push_back(bounds);
      }
      if (clipping) clip = clip ? clip->intersected(bounds_of(path)) : bounds_of(path);
    }
    path.clear();
    clipping = false;
  };
  double font_size = 0;
  std::vector<double> operands;
  const auto to_page = [&](QPointF user) { return QPointF(user.x(), page_height - user.y()); };
  static const QRegularExpression tokens(
      QStringLiteral(R"(<[0-9a-fA-F]*>|\([^)]*\)|\[[^\]]*\]|/[^\s/\[\]<>()]+|[-+0-9.]+|[A-Za-z*'"]+)"));
  QRegularExpressionMatchIterator it = tokens.globalMatch(QString::fromLatin1(content));
  while (it.hasNext()) {
    const QString token = it.next().captured();
    bool is_number = false;
    const double number = token.toDouble(&is_number);
    if (is_number) {
      operands.push_back(number);
      continue;
    }
    if (!token.front().isLetter() && token != QStringLiteral("'") && token != QStringLiteral("\"")) continue;
    const auto n = [&](std::size_t i) { return operands.size() > i ? operands[operands.size() - 1 - i] : 0.0; };
    if (token == QStringLiteral("q")) {
      saved.push_back({current, clip});
    } else if (token == QStringLiteral("Q") && !saved.empty()) {
      current = saved.back().matrix;
      clip = saved.back().clip;
      saved.pop_back();
    } else if (token == QStringLiteral("cm")) {
      current = current.after(Matrix{n(5), n(4), n(3), n(2), n(1), n(0)});
    } else if (token == QStringLiteral("BT")) {
      text_line = Matrix{};
    } else if (token == QStringLiteral("Tf")) {
      font_size = n(0);
    } else if (token == QStringLiteral("Tm")) {
      text_line = Matrix{n(5), n(4), n(3), n(2), n(1), n(0)};
    } else if (token == QStringLiteral("Td")) {
      text_line = text_line.after(Matrix{1, 0, 0, 1, n(1), n(0)});
      const Matrix to_user = current.after(text_line);
      const QPointF origin = to_page(to_user.map(0, 0));
      const double size = font_size * std::hypot(to_user.c, to_user.d);
      if (!clip || clip->contains(origin)) ink.glyphs.push_back({origin.x(), origin.y(), size});
    } else if (token == QStringLiteral("m") || token == QStringLiteral("l") || token == QStringLiteral("c")) {
      // A curve's end point; its control points stand beside its ink.
      path.push_back(to_page(current.map(n(1), n(0))));
    } else if (token == QStringLiteral("re")) {
      path.push_back(to_page(current.map(n(3), n(2))));
      path.push_back(to_page(current.map(n(3) + n(1), n(2) + n(0))));
    } else if (token == QStringLiteral("W") || token == QStringLiteral("W*")) {
      clipping = true;
    } else if (PAINTING.contains(token) || token == QStringLiteral("n")) {
      end_path(token != QStringLiteral("n"));
    }
    operands.clear();
  }
  return ink;
}

// The uncompressed content of page `page`.
QByteArray page_content(const PdfFile& file, int page) {
  const QByteArray page_dictionary = dictionary(file.object(file.pages().value(page, -1)));
  const QByteArray stream_object = file.object(reference(page_dictionary, "/Contents"));
  const QByteArray stream_dictionary = dictionary(stream_object);
  const int length_object = reference(stream_dictionary, "/Length");
  const qsizetype length = length_object >= 0 ? file.object(length_object).trimmed().toLongLong()
                                              : QRegularExpression(QStringLiteral(R"(/Length (\d+))"))
                                                    .match(QString::fromLatin1(stream_dictionary))
                                                    .captured(1)
                                                    .toLongLong();
  const qsizetype start = stream_object.indexOf("stream", stream_dictionary.size());
  qsizetype data = start + 6;
  if (stream_object.mid(data, 2) == "\r\n")
    data += 2;
  else if (stream_object.mid(data, 1) == "\n")
    data += 1;
  const QByteArray raw = stream_object.mid(data, length);
  if (!stream_dictionary.contains("/FlateDecode")) return raw;
  // qUncompress wants the zlib data after the expected size, big-endian.
  QByteArray sized(4, '\0');
  const quint32 expected = quint32(raw.size()) * 20;
  for (int i = 0; i < 4; ++i) sized[i] = char(expected >> (24 - 8 * i));
  return qUncompress(sized + raw);
}

struct Margins {
  double left, top, right, bottom;  // in mm
};

Margins margins_of(const PageInk& ink, QSizeF page) {
  double left = std::numeric_limits<double>::max(), right = 0, top = left, bottom = 0;
  for (const PageInk::Glyphs& glyphs : ink.glyphs) {
    left = std::min(left, glyphs.x);
    top = std::min(top, glyphs.baseline - glyphs.size);
    bottom = std::max(bottom, glyphs.baseline);
  }
  for (const QRectF& shape : ink.shapes) {
    left = std::min(left, shape.left());
    right = std::max(right, shape.right());
    top = std::min(top, shape.top());
    bottom = std::max(bottom, shape.bottom());
  }
  return {left / POINTS_PER_MM, top / POINTS_PER_MM, (page.width() - right) / POINTS_PER_MM,
          (page.height() - bottom) / POINTS_PER_MM};
}

// Regression: QTextDocument::print() laid the booklet out 2 cm inside the
// writer's margins of 18 mm, on a column of 133 mm.
TEST_F(Booklet, RegressionTextStandsOnTheWritersMarginsNotTwoCentimetresInside) {
  const PdfFile booklet = file();
  const QSizeF a4(595, 842);  // the writer's A4, in whole points
  const qsizetype pages = booklet.pages().size();
  ASSERT_GE(pages, 3);
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const QByteArray page_dictionary = dictionary(booklet.object(booklet.pages()[page]));
    ASSERT_TRUE(QString::fromLatin1(page_dictionary)
                    .contains(QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 595(\.0+)? 842(\.0+)?\])"))))
        << page_dictionary.constData();
    const QByteArray content = page_content(booklet, page);
    ASSERT_FALSE(content.isEmpty());
    const PageInk ink = ink_of(content, a4.height());
    ASSERT_FALSE(ink.glyphs.empty());
    ASSERT_FALSE(ink.shapes.empty());
    const Margins margins = margins_of(ink, a4);
    // The column and the tables start on the left margin and the tables
    // end on the right one; the first line stands on the top margin, the
    // page number on the bottom one. Whole points round the page, and a
    // font's em its line.
    EXPECT_NEAR(margins.left, BOOKLET_MARGIN_MM, 0.3);
    EXPECT_NEAR(margins.right, BOOKLET_MARGIN_MM, 0.3);
    EXPECT_NEAR(margins.top, BOOKLET_MARGIN_MM, 1.0);
    // The page number's digits stand on their baseline, the font's descent
    // below it within the margin.
    EXPECT_GE(margins.bottom, BOOKLET_MARGIN_MM - 0.3);
    EXPECT_LE(margins.bottom, BOOKLET_MARGIN_MM + 1.5);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
