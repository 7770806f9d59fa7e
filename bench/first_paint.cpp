// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace dilizi::bench {

namespace {

long long nanoseconds(const timeval& time) { return time.tv_sec * 1'000'000'000LL + time.tv_usec * 1'000LL; }

[[noreturn]] void report_and_exit() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first-paint %lld %lld %ld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec,
              nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime), usage.ru_maxrss);
  std::fflush(stdout);
  _exit(0);
}

// Watches every paint of the application: the window itself may not be
// the first widget painted.
class FirstPaintWatcher final : public QObject {
 public:
  FirstPaintWatcher(QWidget& window, QObject* parent) : QObject(parent), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      QCoreApplication::instance()->removeEventFilter(this);
      // The rest of the paint pass and the flush to the screen run before
      // a zero timer does.
      QTimer::singleShot(0, [] { report_and_exit(); });
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void report_first_paint(QWidget& window) {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new FirstPaintWatcher(window, application));
}

}  // namespace dilizi::bench
