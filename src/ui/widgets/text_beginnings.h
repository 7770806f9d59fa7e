// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The widths of a text's beginnings, as the guess entry places its
// characters for a screen reader: each beginning measured on its own.
//
// The definition is beginning_width. TextBeginnings gives the definition's
// width wherever a character's width depends on the few dozen characters
// before it alone, as in every text that its test knows, and it checks
// itself against the definition every 4096 characters and at the end of
// what it has measured; it answers a screen reader's question for every
// character of a long text in linear time, where the definition takes time
// in the square of the text's length. tests/ui/guess_entry_test.cpp
// (characterRectsStayAsWhenEachBeginningWasMeasuredAfresh) holds it to the
// definition, bench/range_extents_bench.cpp measures it against a plain
// QLineEdit.

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

namespace dilizi {

// The width of the first `length` characters of `text`, laid out alone.
inline qreal beginning_width(const QFontMetricsF& metrics, const QString& text, qsizetype length) {
  return metrics.horizontalAdvance(text.left(length));
}

// How a character is shaped, and so how wide it is, depends on the
// characters near it alone: a beginning is as wide as a shorter one plus the
// difference that the characters it adds make to a window of the text that
// ends with them. Each beginning is measured so, in a window of a few dozen
// characters, once.
//
// Qt shapes the parts of a text apart where it cuts it, among other places
// after 4096 characters of one script; a window that spans such a cut
// measures the text as if it were not there. Every 4096 characters, and
// where the measured beginnings end, a beginning is measured whole: where
// the two disagree, the cut is taken to end the last beginning that agrees,
// found by halving, and the windows after it start there. Two such cuts lie
// at least 4096 characters apart, so that each check finds one at most; a
// disagreement that no cut explains has the rest of those beginnings
// measured whole. A tab reaches the next tab stop, which lies as far from a
// window's start as from the text's only after a tab: a window with a tab
// to measure starts after one.
//
// Measuring by windows costs some ten times as much for each character as
// measuring a beginning whole, and pays only over many beginnings: the first
// few are measured whole, as when a screen reader asks for the character at
// the cursor after each key.
class TextBeginnings {
 public:
  TextBeginnings(const QString& text, const QFont& font);

  // Whether these are the beginnings of `text` in `font`.
  bool measures(const QString& text, const QFont& font) const;
  const QString& text() const { return text_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  // beginning_width(metrics(), text(), length).
  qreal width(qsizetype length);

 private:
  static constexpr qsizetype WINDOW = 32;
  static constexpr qsizetype CHECKED_EVERY = 4096;
  // How many times the length of the text may be measured whole before the
  // windows take over.
  static constexpr qsizetype MEASURED_WHOLE_AT_FIRST = 8;

  qreal measured_whole(qsizetype length) const { return beginning_width(metrics_, text_, length); }
  // Measures by windows the beginnings up to `end`.
  void measure_up_to(qsizetype end);
  // Checks the beginnings after `checked`, which is right, up to `end`
  // against the whole, and mends them at the cut it finds.
  void check(qsizetype checked, qsizetype end);
  // Whether a tab stands at or after `start` and before `stop`; where the
  // last tab before `stop` stands, 0 where none does.
  bool tab_between(qsizetype start, qsizetype stop) const;
  qsizetype tab_before(qsizetype stop) const;

  QString text_;
  QFont font_;
  QFontMetricsF metrics_;
  // QFontMetricsF measures a text only as far as a separator of a string's
  // variants: beginnings longer than this one measure as wide.
  qsizetype longest_;
  QList<qreal> known_{0};  // [k]: the width of the first k characters
  qsizetype last_cut_ = 0;
  qsizetype left_to_measure_whole_;
  QList<qsizetype> tabs_;  // where the tabs stand, in order
};

}  // namespace dilizi
