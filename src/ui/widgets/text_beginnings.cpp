// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_beginnings.h"

#include <algorithm>
#include <iterator>

namespace dilizi {

TextBeginnings::TextBeginnings(const QString& text, const QFont& font)
    : text_(text),
      font_(font),
      metrics_(font),
      longest_(text.size()),
      left_to_measure_whole_(MEASURED_WHOLE_AT_FIRST * text.size()) {
  const qsizetype separator = text.indexOf(QChar(0x9C));
  if (separator >= 0) longest_ = separator + 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\t') tabs_ << i;
  }
}

bool TextBeginnings::tab_between(qsizetype start, qsizetype stop) const {
  const auto next = std::lower_bound(tabs_.begin(), tabs_.end(), start);
  return next != tabs_.end() && *next < stop;
}

qsizetype TextBeginnings::tab_before(qsizetype stop) const {
  const auto next = std::lower_bound(tabs_.begin(), tabs_.end(), stop);
  return next == tabs_.begin() ? 0 : *std::prev(next);
}

bool TextBeginnings::measures(const QString& text, const QFont& font) const {
  // A text that shares the measured one's characters is that text.
  return (text.constData() == text_.constData() || text == text_) && font == font_;
}

qreal TextBeginnings::width(qsizetype length) {
  if (length >= known_.size() && length <= left_to_measure_whole_) {
    left_to_measure_whole_ -= length;
    return measured_whole(length);
  }
  length = std::min(length, longest_);
  while (known_.size() <= length) {
    const qsizetype checked = known_.size() - 1;
    const qsizetype end = std::min(longest_, (checked / CHECKED_EVERY + 1) * CHECKED_EVERY);
    measure_up_to(end);
    check(checked, end);
  }
  return known_[length];
}

void TextBeginnings::measure_up_to(qsizetype end) {
  while (known_.size() <= end) {
    // The lengths of each run of WINDOW share one window, which starts at
    // least WINDOW characters before them, and never before a cut.
    const qsizetype aligned = (known_.size() - 1) / WINDOW * WINDOW;
    const qsizetype run_start = std::max(aligned, last_cut_);
    const qsizetype run_end = std::min(aligned + WINDOW, end);
    qsizetype from = std::max(run_start - WINDOW, last_cut_);
    // A tab stop lies as far from the window's start as from the text's
    // only after a tab, or at the text's start.
    if (tab_between(run_start, run_end) && !tab_between(from, run_start)) {
      from = std::max(tab_before(from), last_cut_);
    }
    const auto window = [&](qsizetype to) { return metrics_.horizontalAdvance(text_.mid(from, to - from)); };
    const qreal before_window = known_[run_start] - window(run_start);
    for (qsizetype to = known_.size(); to <= run_end; ++to) known_ << before_window + window(to);
  }
}

void TextBeginnings::check(qsizetype checked, qsizetype end) {
  while (known_[end] != measured_whole(end)) {
    // The beginning at `checked` is right, the one at `end` is not.
    qsizetype right = checked;
    qsizetype wrong = end;
    while (wrong - right > 1) {
      const qsizetype middle = right + (wrong - right) / 2;
      (known_[middle] == measured_whole(middle) ? right : wrong) = middle;
    }
    // Where no cut explains a disagreement, the rest is measured whole.
    if (right <= last_cut_) {
      for (qsizetype length = right + 1; length <= end; ++length) known_[length] = measured_whole(length);
      return;
    }
    last_cut_ = right;
    known_.resize(right + 1);
    measure_up_to(end);
    checked = right;
  }
}

}  // namespace dilizi
