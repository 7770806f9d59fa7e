// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a screen reader waits for the extents of a whole guess: every
// character's rectangle of a text of 100, 1,000 and 10,000 characters asked
// through the guess entry's accessible face, as Qt's AT-SPI bridge asks for
// a range, against a plain QLineEdit's accessible face over the same text,
// measured in the same run. "cold" asks just after the text has changed,
// as after each key; "warm" asks again for the same text; "last" asks for
// the last character alone just after a change, as a screen reader may ask
// for the character at the cursor after each key.
// Prints Google Benchmark's table, then one line per length with CPU times
// measured in alternating pairs and the ratio guess entry / line edit
// (below a few: the entry answers about as fast as a plain entry).
// Run: QT_QPA_PLATFORM=offscreen build/bench/range_extents_bench, or
// `make bench`.

#include <benchmark/benchmark.h>

#include <time.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "accessibility.h"
#include "guess_entry.h"
#include "look.h"
#include "statistics.h"

namespace {

using dilizi::bench::median;
using dilizi::bench::median_ratio;

constexpr int LENGTHS[] = {100, 1000, 10000};

// A guess of `length` characters of Turkish prose, ending in `last`, so
// that two texts of one length differ.
QString guess(int length, QChar last) {
  static const QString prose = QStringLiteral("Çiçekçi İĞDIR'dan ığdırlı şoföre üzüm, göğüs ve çörek sattı. ");
  QString text;
  while (text.size() < length) text += prose;
  text.truncate(length - 1);
  return text + last;
}

// The entries side by side in one window, in the game's font.
struct Entries {
  Entries() {
    auto* layout = new QVBoxLayout(&window);
    for (QLineEdit* entry : {static_cast<QLineEdit*>(&guess_entry), &line_edit}) {
      entry->setFont(dilizi::helvetica(11));
      entry->setMaxLength(100000);
      layout->addWidget(entry);
    }
    window.resize(600, 80);
    window.show();
    QApplication::processEvents();
  }

  QWidget window;
  dilizi::GuessEntry guess_entry{&window};
  QLineEdit line_edit{&window};
};

Entries* entries = nullptr;

QAccessibleTextInterface* text_face(QLineEdit& entry) {
  return QAccessible::queryAccessibleInterface(&entry)->textInterface();
}

enum class Query { cold, warm, last };
constexpr Query QUERIES[] = {Query::cold, Query::warm, Query::last};

const char* name(Query query) {
  switch (query) {
    case Query::cold:
      return "cold";
    case Query::warm:
      return "warm";
    case Query::last:
      return "last";
  }
  return "";
}

// Every character's rectangle, one after the other, as a range is asked.
void ask_range(QAccessibleTextInterface& text, int length) {
  for (int offset = 0; offset < length; ++offset) benchmark::DoNotOptimize(text.characterRect(offset));
}

// CPU time of this thread: on a shared machine it leaves out the time other
// programs hold the processor.
double thread_seconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds for `query` on `entry` with a text of `length`.
double query_seconds(QLineEdit& entry, int length, Query query) {
  if (query != Query::warm) {
    const bool ends_in_a = entry.text().size() == length && entry.text().endsWith(u'a');
    entry.setText(guess(length, ends_in_a ? u'e' : u'a'));
  } else if (entry.text().size() != length) {
    entry.setText(guess(length, u'a'));
  }
  QAccessibleTextInterface& text = *text_face(entry);
  if (query == Query::warm) ask_range(text, length);
  const double start = thread_seconds();
  if (query == Query::last) {
    benchmark::DoNotOptimize(text.characterRect(length - 1));
  } else {
    ask_range(text, length);
  }
  return thread_seconds() - start;
}

void run(benchmark::State& state, QLineEdit* entry, Query query) {
  const int length = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.SetIterationTime(query_seconds(*entry, length, query));
  }
}

// The guess entry and the line edit in alternation, A B A B ...; prints the
// medians of both and the median of the ratios of each pair, which drifting
// load on the machine leaves alone.
void print_paired_ratios() {
  std::printf("\nCPU time, medians of alternating pairs\n%-8s %-5s %6s %14s %14s %9s\n", "length", "", "pairs",
              "guess entry", "line edit", "entry/edit");
  for (const int length : LENGTHS) {
    for (const Query query : QUERIES) {
      const int pairs = length >= 10000 && query != Query::last ? 11 : 31;
      std::vector<double> ours, plain;
      for (int pair = 0; pair < pairs; ++pair) {
        ours.push_back(query_seconds(entries->guess_entry, length, query));
        plain.push_back(query_seconds(entries->line_edit, length, query));
      }
      std::printf("%-8d %-5s %6d %11.3f ms %11.3f ms %8.2fx\n", length, name(query), pairs, median(ours) * 1e3,
                  median(plain) * 1e3, median_ratio(ours, plain));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  dilizi::install_accessibility();
  Entries both;
  entries = &both;
  // A figure for a range that is not there would mean nothing.
  for (QLineEdit* entry : {static_cast<QLineEdit*>(&both.guess_entry), &both.line_edit}) {
    entry->setText(guess(LENGTHS[0], u'a'));
    QAccessibleTextInterface* text = text_face(*entry);
    if (!text || text->characterRect(LENGTHS[0] - 1).isEmpty()) {
      std::fprintf(stderr, "%s has no rectangle for its last character\n", entry->metaObject()->className());
      return 1;
    }
  }
  for (const int length : LENGTHS) {
    for (const Query query : QUERIES) {
      for (QLineEdit* entry : {static_cast<QLineEdit*>(&both.guess_entry), &both.line_edit}) {
        const std::string label = std::string(entry == &both.line_edit ? "line_edit/" : "guess_entry/") + name(query);
        benchmark::RegisterBenchmark(label.c_str(), run, entry, query)
            ->Arg(length)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  print_paired_ratios();
  benchmark::Shutdown();
  return 0;
}
