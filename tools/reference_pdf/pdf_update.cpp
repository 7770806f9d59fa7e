// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_update.h"

#include <QSet>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace dilizi::pdf {

namespace {

// Reads the structure of a finished PDF and appends an incremental update to it, leaving the bytes
// already there as they are. PdfFile::read() follows the chain of cross-reference tables from the
// newest back and keeps object offsets and the newest trailer, from which object() and pages()
// find their way. with_document_facts() builds new and replacing objects from these and writes
// them with a table and trailer of their own. The scanning helpers work on byte positions and
// mostly answer -1, empty bytes or nothing when the input does not fit.
bool is_white(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
// What ends a name or keyword: in "/Root/Info" the second slash ends the first name.
bool is_delimiter(char c) {
  return is_white(c) || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '(' || c == ')' || c == '{' ||
         c == '}' || c == '%';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

qsizetype skip_white(const QByteArray& bytes, qsizetype at) {
  while (at < bytes.size() && is_white(bytes[at])) ++at;
  return at;
}

// Where the literal string that opens at `at` ends, just past its ")".
qsizetype past_literal_string(const QByteArray& bytes, qsizetype at) {
  int depth = 0;
  for (; at < bytes.size(); ++at) {
    const char c = bytes[at];
    // The escaped byte is skipped, so "\)" does not close the string. Unescaped parentheses nest:
    // "(a(b)c)" goes through depths 1, 2, 1 and ends at 0. A string left open gives -1.
    if (c == '\\') {
      ++at;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return at + 1;
    }
  }
  return -1;
}

// Walks the tokens of the dictionary that opens at `at`, telling `visit`
// where each name at its own level stands; stops when `visit` says so.
// Returns where the dictionary ends, just past its ">>", or -1.
template <typename Visit>
qsizetype walk_dictionary(const QByteArray& bytes, qsizetype at, Visit visit) {
  if (!bytes.mid(at, 2).startsWith("<<")) return -1;
  int depth = 0;
  while (at < bytes.size()) {
    const char c = bytes[at];
    // Tested before the single "<", which opens a hex string and starts with the same byte.
    if (c == '<' && at + 1 < bytes.size() && bytes[at + 1] == '<') {
      ++depth;
      at += 2;
    } else if (c == '>' && at + 1 < bytes.size() && bytes[at + 1] == '>') {
      at += 2;
      if (--depth == 0) return at;
    } else if (c == '<') {
      // A hex string is jumped over whole: in "<41>>>" the first ">" is its own, and only the
      // other two close the dictionary.
      at = bytes.indexOf('>', at);
      if (at < 0) return -1;
      ++at;
    } else if (c == '(') {
      // Slashes and ">>" inside a literal string are text, not tokens, so it is skipped whole too.
      at = past_literal_string(bytes, at);
      if (at < 0) return -1;
    } else if (c == '/') {
      qsizetype end = at + 1;
      while (end < bytes.size() && !is_delimiter(bytes[end])) ++end;
      // Names in nested dictionaries are passed over, so a /Title further in is not taken for one
      // at this level. The name is handed over with its slash.
      if (depth == 1 && !visit(bytes.mid(at, end - at), end)) return at;
      at = end;
    } else {
      ++at;
    }
  }
  return -1;
}

// Where the value of `key` at the dictionary's own level starts, or -1.
qsizetype value_at(const QByteArray& dictionary, const QByteArray& key) {
  qsizetype found = -1;
  // The first match ends the walk. In "<< /Size 12 >>" the key "/Size" gives 9, the position of
  // the "1".
  walk_dictionary(dictionary, 0, [&](const QByteArray& name, qsizetype end) {
    if (name != key) return true;
    found = skip_white(dictionary, end);
    return false;
  });
  return found;
}

// The unsigned integer that starts at `at`, and where it ends.
std::optional<std::pair<qint64, qsizetype>> integer_at(const QByteArray& bytes, qsizetype at) {
  const qsizetype start = at;
  // At most 12 digits are taken, which keeps the value far within 64 bits.
  qint64 value = 0;
  while (at < bytes.size() && is_digit(bytes[at]) && at - start < 12) value = value * 10 + (bytes[at++] - '0');
  if (at == start) return std::nullopt;
  return std::pair{value, at};
}

// The "N G R" that starts at `at`: N, and where it ends.
std::optional<std::pair<int, qsizetype>> reference_at(const QByteArray& bytes, qsizetype at) {
  const auto number = integer_at(bytes, at);
  if (!number) return std::nullopt;
  const auto generation = integer_at(bytes, skip_white(bytes, number->second));
  if (!generation) return std::nullopt;
  const qsizetype r = skip_white(bytes, generation->second);
  // The "R" must stand alone as a keyword, so a longer word that starts with it is no reference.
  // "12 0 R" gives 12 and the position 6.
  if (r >= bytes.size() || bytes[r] != 'R' || (r + 1 < bytes.size() && !is_delimiter(bytes[r + 1])))
    return std::nullopt;
  return std::pair{int(number->first), r + 1};
}

// Nothing without the key, and nothing when its value does not start with a digit.
std::optional<qint64> integer_value(const QByteArray& dictionary, const QByteArray& key) {
  const qsizetype at = value_at(dictionary, key);
  if (at < 0) return std::nullopt;
  const auto number = integer_at(dictionary, at);
  if (!number) return std::nullopt;
  return number->first;
}

// The array that is the value of `key`, "[" and "]" included; empty without.
QByteArray array_value(const QByteArray& dictionary, const QByteArray& key) {
  const qsizetype at = value_at(dictionary, key);
  if (at < 0 || dictionary[at] != '[') return {};
  // The first "]" ends the array, so it must hold no array inside it.
  const qsizetype end = dictionary.indexOf(']', at);
  return end < 0 ? QByteArray() : dictionary.mid(at, end - at + 1);
}

// The references of an array of them, "[1 0 R 2 0 R]".
std::optional<QList<int>> references_in(const QByteArray& array) {
  QList<int> numbers;
  // Starts just past the "[". An empty array gives an empty list; an element that is not a
  // reference gives nothing at all.
  qsizetype at = skip_white(array, 1);
  while (at < array.size() && array[at] != ']') {
    const auto ref = reference_at(array, at);
    if (!ref) return std::nullopt;
    numbers.append(ref->first);
    at = skip_white(array, ref->second);
  }
  return numbers;
}

// `dictionary` with `entries` added before its closing ">>".
QByteArray with_entries(const QByteArray& dictionary, const QByteArray& entries) {
  // Cuts off the last two bytes unseen, so the dictionary must end right at its ">>", as
  // dictionary() returns it. Whether a key is there already is not looked at:
  // with_document_facts() turns away a catalog with /Lang and takes an old /Author out first.
  QByteArray result = dictionary.chopped(2);
  if (!result.isEmpty() && !is_white(result.back())) result += '\n';
  return result + entries + ">>";
}

bool has_key(const QByteArray& dictionary, const QByteArray& key) { return value_at(dictionary, key) >= 0; }

}  // namespace

std::optional<PdfFile> PdfFile::read(const QByteArray& bytes) {
  if (!bytes.startsWith("%PDF-")) return std::nullopt;
  // Each update ends with a startxref of its own, so the last one in the file leads to the newest
  // table.
  const qsizetype keyword = bytes.lastIndexOf("startxref");
  if (keyword < 0) return std::nullopt;
  const auto start = integer_at(bytes, skip_white(bytes, keyword + 9));
  if (!start) return std::nullopt;

  PdfFile file;
  file._bytes = bytes;
  // Kept for the /Prev of an update, which must point to the table that was newest until then.
  file._last_table = start->first;
  QSet<qint64> tables_read;
  qint64 table = start->first;
  while (true) {
    // A loop of /Prev entries would never end.
    if (tables_read.contains(table) || table < 0 || table >= bytes.size()) return std::nullopt;
    tables_read.insert(table);
    if (!bytes.mid(table, 4).startsWith("xref")) return std::nullopt;
    qsizetype at = skip_white(bytes, table + 4);
    // A table is a series of subsections, each with a first number and a count: "4 3" is followed
    // by the entries of objects 4, 5 and 6. The first byte that is no digit ends the series.
    while (at < bytes.size() && is_digit(bytes[at])) {
      const auto first = integer_at(bytes, at);
      const auto count = first ? integer_at(bytes, skip_white(bytes, first->second)) : std::nullopt;
      if (!count) return std::nullopt;
      at = skip_white(bytes, count->second);
      // Each entry is 20 bytes: a 10-digit offset, a 5-digit generation and
      // "n" for an object in use or "f" for a free one.
      for (qint64 i = 0; i < count->first; ++i, at += 20) {
        const QByteArray entry = bytes.mid(at, 20);
        // The size is tested first: a table cut short by the end of the file would otherwise be
        // indexed past its end.
        if (entry.size() != 20 || entry[10] != ' ' || entry[16] != ' ') return std::nullopt;
        const auto offset = integer_at(entry, 0);
        // An end of 10 shows that all ten characters before the space are digits.
        if (!offset || offset->second != 10 || (entry[17] != 'n' && entry[17] != 'f')) return std::nullopt;
        // The newest table, read first, has the last word on each object.
        file._offsets.emplace(int(first->first + i), entry[17] == 'n' ? offset->first : -1);
      }
      at = skip_white(bytes, at);
    }
    // Only classic tables are read: a file that keeps its cross-references in a stream is turned
    // away.
    if (!bytes.mid(at, 7).startsWith("trailer")) return std::nullopt;
    const qsizetype open = skip_white(bytes, at + 7);
    const qsizetype close = walk_dictionary(bytes, open, [](const QByteArray&, qsizetype) { return true; });
    if (close < 0) return std::nullopt;
    const QByteArray trailer = bytes.mid(open, close - open);
    // The first trailer read is the newest, and it alone answers for /Root, /Info, /Size and /ID;
    // older ones serve only for their /Prev.
    if (file._trailer.isEmpty()) file._trailer = trailer;
    const auto previous = integer_value(trailer, "/Prev");
    if (!previous) break;
    table = *previous;
  }
  if (reference(file._trailer, "/Root") < 0) return std::nullopt;
  return file;
}

QByteArray PdfFile::object(int number) const {
  const auto found = _offsets.find(number);
  // An object marked free has offset -1 and counts as missing, even if an older table still gives
  // it a place, because read() keeps the first entry it meets for a number.
  if (found == _offsets.end() || found->second < 0) return {};
  const QByteArray header = QByteArray::number(number) + " 0 obj";
  // The offset must lead to the object's own header, with generation 0; otherwise the result is
  // empty rather than the bytes of something else.
  if (!_bytes.mid(found->second, header.size()).startsWith(header)) return {};
  const qsizetype start = found->second + header.size();
  const qsizetype end = _bytes.indexOf("endobj", start);
  return end < 0 ? QByteArray() : _bytes.mid(start, end - start);
}

QList<int> PdfFile::pages() const {
  const QByteArray catalog = dictionary(object(reference(_trailer, "/Root")));
  QList<int> pages;
  // The page tree, depth first; a node seen twice would make it a loop.
  QList<int> pending{reference(catalog, "/Pages")};
  QSet<int> seen;
  while (!pending.isEmpty()) {
    const int node = pending.takeFirst();
    // A missing /Pages comes out of reference() as -1 and ends here with an empty list, which
    // callers take as failure.
    if (node < 0 || seen.contains(node)) return {};
    seen.insert(node);
    const QByteArray node_dictionary = dictionary(object(node));
    const QByteArray kids = array_value(node_dictionary, "/Kids");
    // A node without /Kids is a leaf, and so a page.
    if (kids.isEmpty()) {
      pages.append(node);
      continue;
    }
    const auto children = references_in(kids);
    if (!children) return {};
    // Children go in front of what is waiting, which keeps reading order: with 5 waiting, a node
    // with kids 7 and 8 leaves 7, 8, 5. A page's index in the result is the one a bookmark names.
    pending = *children + pending;
  }
  return pages;
}

// Only the dictionary the object opens with, without what follows it; empty when the object starts
// with anything else.
QByteArray dictionary(const QByteArray& object) {
  const qsizetype open = skip_white(object, 0);
  const qsizetype close = walk_dictionary(object, open, [](const QByteArray&, qsizetype) { return true; });
  return close < 0 ? QByteArray() : object.mid(open, close - open);
}

// Gives -1 both without the key and for a value that is no reference. It can be passed on to
// object(), which finds nothing under it.
int reference(const QByteArray& dictionary, const QByteArray& key) {
  const qsizetype at = value_at(dictionary, key);
  if (at < 0) return -1;
  const auto ref = reference_at(dictionary, at);
  return ref ? ref->first : -1;
}

// Big-endian UTF-16 behind its byte order mark, written in hex so that nothing needs escaping:
// "İ", U+0130, becomes <feff0130>.
QByteArray text_string(const QString& text) {
  QByteArray utf16("\xfe\xff", 2);
  for (const QChar unit : text) {
    utf16 += char(unit.unicode() >> 8);
    utf16 += char(unit.unicode() & 0xff);
  }
  return '<' + utf16.toHex() + '>';
}

namespace {

// The bytes of a literal string, "(" and ")" excluded, its escapes undone.
std::optional<QByteArray> literal_string_bytes(const QByteArray& literal) {
  QByteArray bytes;
  int depth = 0;
  for (qsizetype at = 0; at < literal.size(); ++at) {
    const char c = literal[at];
    if (c == '\\') {
      if (++at >= literal.size()) return std::nullopt;
      const char escaped = literal[at];
      if (escaped >= '0' && escaped <= '7') {
        int value = 0;
        // One to three octal digits make a byte: "\101" is 65, an "A".
        for (int digits = 0; digits < 3 && at < literal.size() && literal[at] >= '0' && literal[at] <= '7'; ++digits)
          value = value * 8 + (literal[at++] - '0');
        // The loop stops past the last digit; this step back makes up for the outer loop's own
        // step.
        --at;
        bytes += char(value);
      } else if (escaped == '\r' || escaped == '\n') {
        // A line continued.
        if (escaped == '\r' && at + 1 < literal.size() && literal[at + 1] == '\n') ++at;
      } else {
        const char* const from = "nrtbf";
        const char* const to = "\n\r\t\b\f";
        // The two strings match by position, so "n" finds a line feed. A character not listed
        // stands for itself, as in "\(".
        const char* const named = std::strchr(from, escaped);
        bytes += named ? to[named - from] : escaped;
      }
    } else if (c == '(') {
      // The outer parentheses are left out and inner ones kept: "(a(b)c)" gives "a(b)c".
      if (depth++ > 0) bytes += c;
    } else if (c == ')') {
      // The parenthesis that closes the string must be its last byte; anything after it makes the
      // whole invalid.
      if (--depth == 0) return at + 1 == literal.size() ? std::optional(bytes) : std::nullopt;
      bytes += c;
    } else if (depth > 0) {
      bytes += c;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> read_text_string(const QByteArray& pdf_string) {
  const QByteArray trimmed = pdf_string.trimmed();
  QByteArray utf16;
  if (trimmed.startsWith('(')) {
    const std::optional<QByteArray> bytes = literal_string_bytes(trimmed);
    if (!bytes) return std::nullopt;
    utf16 = *bytes;
  } else {
    if (!trimmed.startsWith('<') || !trimmed.endsWith('>')) return std::nullopt;
    // White space in a hex string means nothing.
    const QByteArray hex = trimmed.mid(1, trimmed.size() - 2).simplified().replace(' ', "");
    // QByteArray::fromHex() skips characters that are not hex digits, so a damaged string would
    // decode to some other text if it were not turned away here.
    for (const char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    utf16 = QByteArray::fromHex(hex);
  }
  // Only UTF-16 with the big-endian mark is read; a text in another encoding gives nothing. The
  // even length lets the loop below take bytes in pairs.
  if (utf16.size() % 2 != 0 || !utf16.startsWith("\xfe\xff")) return std::nullopt;
  QString text;
  // Where char is signed, a byte from 0x80 up would widen to a negative number and spoil the other
  // half; uchar prevents that. 0x01 and 0x30 make 0x0130.
  for (qsizetype i = 2; i < utf16.size(); i += 2) text += QChar(char16_t((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
  return text;
}

std::optional<QString> text_value(const QByteArray& dictionary, const QByteArray& key) {
  const qsizetype at = value_at(dictionary, key);
  if (at < 0) return std::nullopt;
  qsizetype end = -1;
  if (dictionary[at] == '(')
    end = past_literal_string(dictionary, at);
  else if (dictionary[at] == '<')
    end = dictionary.indexOf('>', at) + 1;
  // Catches a string that is never closed, where the search has left -1 or 0, and a value that is
  // no string, where the end is still -1.
  if (end <= at) return std::nullopt;
  return read_text_string(dictionary.mid(at, end - at));
}

namespace {

// `dictionary` without the entry of `key`, whose value is a string.
QByteArray without_entry(const QByteArray& dictionary, const QByteArray& key) {
  qsizetype name = -1;
  walk_dictionary(dictionary, 0, [&](const QByteArray& found, qsizetype end) {
    if (found != key) return true;
    // The walk tells where the name ends; its length leads back to the slash.
    name = end - key.size();
    return false;
  });
  if (name < 0) return dictionary;
  const qsizetype at = skip_white(dictionary, name + key.size());
  qsizetype end = -1;
  if (dictionary[at] == '(')
    end = past_literal_string(dictionary, at);
  else if (dictionary[at] == '<')
    end = dictionary.indexOf('>', at) + 1;
  if (end <= at) return dictionary;
  // The white space after the value goes with it: "<< /Author () /Title (x) >>" becomes "<< /Title
  // (x) >>".
  return dictionary.left(name) + dictionary.mid(skip_white(dictionary, end));
}

}  // namespace

std::optional<QByteArray> with_document_facts(const QByteArray& pdf, const DocumentFacts& facts) {
  if (facts.language.isEmpty()) return std::nullopt;
  // The language is put between parentheses unescaped, so only letters, digits and hyphens may
  // pass, as in "tr" or "en-US".
  for (const char c : facts.language)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return std::nullopt;
  const std::optional<PdfFile> file = PdfFile::read(pdf);
  if (!file) return std::nullopt;
  const QByteArray& trailer = file->trailer();
  const int root = reference(trailer, "/Root");
  const int info = reference(trailer, "/Info");
  const std::optional<qint64> size = integer_value(trailer, "/Size");
  const QByteArray catalog = dictionary(file->object(root));
  // The update adds /Lang and /Outlines to a copy of the catalog, so one that has either is
  // refused instead of getting the key twice.
  if (!size || catalog.isEmpty() || has_key(catalog, "/Lang") || has_key(catalog, "/Outlines")) return std::nullopt;
  const QList<int> pages = file->pages();
  if (pages.isEmpty()) return std::nullopt;

  // The objects of the update by number, each replacing the one of that
  // number or new.
  std::map<int, QByteArray> objects;
  // /Size is one more than the highest object number, so it is the first free one. With a /Size of
  // 20 and four bookmarks, the outline is object 20, its items are 21 to 24, and next ends at 25.
  int next = int(*size);
  QByteArray catalog_entries = "/Lang (" + facts.language + ")\n";
  if (!facts.bookmarks.empty()) {
    const int outlines = next++;
    const int first = next;
    const int count = int(facts.bookmarks.size());
    next += count;
    objects[outlines] = "<<\n/Type /Outlines\n/First " + QByteArray::number(first) + " 0 R\n/Last " +
                        QByteArray::number(first + count - 1) + " 0 R\n/Count " + QByteArray::number(count) + "\n>>";
    for (int i = 0; i < count; ++i) {
      const Bookmark& bookmark = facts.bookmarks[std::size_t(i)];
      // Pages count from 0 here; an index outside the list stops the whole update.
      if (bookmark.page < 0 || bookmark.page >= pages.size()) return std::nullopt;
      QByteArray item =
          "<<\n/Title " + text_string(bookmark.title) + "\n/Parent " + QByteArray::number(outlines) + " 0 R\n";
      // The items form a chain both ways: the first has no /Prev and the last no /Next.
      if (i > 0) item += "/Prev " + QByteArray::number(first + i - 1) + " 0 R\n";
      if (i + 1 < count) item += "/Next " + QByteArray::number(first + i + 1) + " 0 R\n";
      // The nulls leave the reader's horizontal position and zoom as they are. The fixed format
      // matters because PDF numbers have no exponent.
      item += "/Dest [" + QByteArray::number(pages[bookmark.page]) + " 0 R /XYZ null " +
              QByteArray::number(bookmark.top, 'f', 2) + " null]\n>>";
      objects[first + i] = item;
    }
    catalog_entries += "/Outlines " + QByteArray::number(outlines) + " 0 R\n/PageMode /UseOutlines\n";
  }
  // The new catalog keeps the old one's number, so references to it still hold and the newer table
  // leads them to this copy.
  objects[root] = with_entries(catalog, catalog_entries);
  if (info >= 0 && !facts.author.isEmpty()) {
    const QByteArray information = dictionary(file->object(info));
    if (information.isEmpty()) return std::nullopt;
    // A writer that names no author may still write the key, with an empty text.
    if (text_value(information, "/Author").value_or(QString()).isEmpty())
      objects[info] =
          with_entries(without_entry(information, "/Author"), "/Author " + text_string(facts.author) + "\n");
  }

  QByteArray result = pdf;
  // Bytes are only added at the end, so the offsets in the older tables stay right.
  if (!result.endsWith('\n')) result += '\n';
  std::vector<std::pair<int, qsizetype>> offsets;
  for (const auto& [number, body] : objects) {
    // The offset is noted before the object is added, so that it points to the first digit of its
    // header.
    offsets.emplace_back(number, result.size());
    result += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  const qsizetype table = result.size();
  result += "xref\n";
  // One subsection for each run of consecutive numbers.
  for (std::size_t run = 0; run < offsets.size();) {
    // The map hands the objects over in rising order, so neighbours stand together: 1, 2, 20, 21
    // become the subsections "1 2" and "20 2".
    std::size_t end = run + 1;
    while (end < offsets.size() && offsets[end].first == offsets[end - 1].first + 1) ++end;
    result += QByteArray::number(offsets[run].first) + ' ' + QByteArray::number(qsizetype(end - run)) + '\n';
    // Ten digits and ten further bytes make the fixed 20 of an entry, the length that read() steps
    // by.
    for (; run < end; ++run) result += QByteArray::number(offsets[run].second).rightJustified(10, '0') + " 00000 n \n";
  }
  result += "trailer\n<<\n/Size " + QByteArray::number(std::max<qint64>(*size, next)) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n";
  if (info >= 0) result += "/Info " + QByteArray::number(info) + " 0 R\n";
  // Readers start from the newest trailer, so the identifier, like /Root and /Info, is repeated in
  // it.
  const QByteArray identifier = array_value(trailer, "/ID");
  if (!identifier.isEmpty()) result += "/ID " + identifier + '\n';
  // /Prev leads on to the older tables for every object not replaced here, while startxref names
  // the new table.
  result +=
      "/Prev " + QByteArray::number(file->last_table()) + "\n>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
  return result;
}

}  // namespace dilizi::pdf
