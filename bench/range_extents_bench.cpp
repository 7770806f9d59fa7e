// How long a screen reader waits for the extents of a whole guess: every
// character's rectangle of a text of 100, 1,000 and 10,000 characters asked
// through the guess entry's accessible face, as Qt's AT-SPI bridge asks for
// a range, against a plain QLineEdit's accessible face over the same text,
// measured in the same run. "cold" asks just after the text has changed,
// as after each key; "warm" asks again for the same text.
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

// Seconds for one whole range of `entry`, its text first changed (cold) or
// asked for once already (warm).
double range_seconds(QLineEdit& entry, int length, bool cold) {
  if (cold) {
    const bool ends_in_a = entry.text().size() == length && entry.text().endsWith(u'a');
    entry.setText(guess(length, ends_in_a ? u'e' : u'a'));
  } else if (entry.text().size() != length) {
    entry.setText(guess(length, u'a'));
  }
  QAccessibleTextInterface& text = *text_face(entry);
  if (!cold) ask_range(text, length);
  const double start = thread_seconds();
  ask_range(text, length);
  return thread_seconds() - start;
}

void run(benchmark::State& state, QLineEdit* entry, bool cold) {
  const int length = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.SetIterationTime(range_seconds(*entry, length, cold));
  }
  state.SetItemsProcessed(state.iterations() * length);
}

// The guess entry and the line edit in alternation, A B A B ...; prints the
// medians of both and the median of the ratios of each pair, which drifting
// load on the machine leaves alone.
void print_paired_ratios() {
  std::printf("\nCPU time of a whole range, medians of alternating pairs\n%-8s %-5s %6s %14s %14s %9s\n", "length",
              "", "pairs", "guess entry", "line edit", "entry/edit");
  for (const int length : LENGTHS) {
    for (const bool cold : {true, false}) {
      const int pairs = length >= 10000 ? 11 : 31;
      std::vector<double> ours, plain;
      for (int pair = 0; pair < pairs; ++pair) {
        ours.push_back(range_seconds(entries->guess_entry, length, cold));
        plain.push_back(range_seconds(entries->line_edit, length, cold));
      }
      std::printf("%-8d %-5s %6d %11.3f ms %11.3f ms %8.2fx\n", length, cold ? "cold" : "warm", pairs,
                  median(ours) * 1e3, median(plain) * 1e3, median_ratio(ours, plain));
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
    for (const bool cold : {true, false}) {
      const char* when = cold ? "cold" : "warm";
      benchmark::RegisterBenchmark((std::string("guess_entry/") + when).c_str(), run, &both.guess_entry, cold)
          ->Arg(length)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("line_edit/") + when).c_str(), run, &both.line_edit, cold)
          ->Arg(length)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  print_paired_ratios();
  benchmark::Shutdown();
  return 0;
}
