// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game at rest on its main screen, where only the title pulses: after
// a settling time, the CPU time that the process spends over a span of
// wall time. Run by idle_bench.sh, never by itself.
// Prints one line, "idle <CPU ns> <wall ns> <paints>", then ends.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "dilizi_app.h"
#include "start_up.h"

namespace {

constexpr int SETTLE_MS = 2000;

long long clock_ns(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Counts the paint events of the window's widgets.
class PaintCounter final : public QObject {
 public:
  using QObject::QObject;
  long paints = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  const int span_ms = argc > 1 ? std::atoi(argv[1]) : 10'000;
  return dilizi::run_game([span_ms](dilizi::DiliziApp& window) {
    QTimer::singleShot(SETTLE_MS, &window, [span_ms] {
      auto* counter = new PaintCounter(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(counter);
      const long long cpu = clock_ns(CLOCK_PROCESS_CPUTIME_ID);
      const long long wall = clock_ns(CLOCK_MONOTONIC);
      QTimer::singleShot(span_ms, counter, [counter, cpu, wall] {
        std::printf("idle %lld %lld %ld\n", clock_ns(CLOCK_PROCESS_CPUTIME_ID) - cpu,
                    clock_ns(CLOCK_MONOTONIC) - wall, counter->paints);
        std::fflush(stdout);
        _exit(0);
      });
    });
  });
}
