// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long what a player does takes to reach the screen, paint included, in
// the real window: a theme switch on every screen, each change of screen,
// a right and a wrong guess with their dialogs answered by the scripted
// desktop. Each is compared with a plain repaint of the screen it leaves
// on show, measured in the same run, and the paint passes that it took
// are counted.
// Run: QT_QPA_PLATFORM=offscreen build/bench/screens_bench [SAMPLES] [CASE]
// (or under xvfb-run); CASE runs only the cases whose name begins so, as
// for counting instructions with callgrind --toggle-collect='*measured_frame*'.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "statistics.h"
#include "window_driver.h"

namespace {

using dilizi::DiliziApp;
using dilizi::bench::median;
using dilizi::bench::percentile;

// Counts the paint passes of one window: each update request to it that
// paints at least one of its widgets, wholly or in part.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }

  int paints() const { return paints_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::UpdateRequest) {
      request_pending_ = true;
    } else if (request_pending_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == &window_) {
      request_pending_ = false;
      ++paints_;
    }
    return false;
  }

 private:
  QWidget& window_;
  bool request_pending_ = false;
  int paints_ = 0;
};

// What the event loop does after a handler has returned, until the window
// has been painted and nothing more is left to paint: old widgets deleted,
// layouts done, new widgets shown. A pass that paints nothing ends it.
void finish_frame(const PaintCounter& counter) {
  const int at_start = counter.paints();
  for (int round = 0; round < 20; ++round) {
    const int before = counter.paints();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (counter.paints() == before && before > at_start) return;
  }
}

[[gnu::noinline]] double measured_frame(const std::function<void()>& action, const PaintCounter& counter) {
  QElapsedTimer timer;
  timer.start();
  action();
  finish_frame(counter);
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Every widget on show painted afresh and the window flushed, as after an
// expose. A repaint of the window alone would paint nothing: Qt takes the
// widgets that paint all their pixels (WA_OpaquePaintEvent) out of their
// parent's dirty region, and the game's widgets cover the whole window.
[[gnu::noinline]] double measured_repaint(QWidget& window) {
  const QList<QWidget*> widgets = window.findChildren<QWidget*>();
  QElapsedTimer timer;
  timer.start();
  for (QWidget* widget : widgets) {
    if (widget->isVisible()) widget->update();
  }
  window.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Bench {
  DiliziApp& window;
  PaintCounter& counter;
  int samples;
  std::string only;

  // Times `action` `samples` times, each followed by a repaint of what it
  // left on show; `prepare` runs untimed before each. A few unmeasured
  // rounds first warm the caches, as a player's first minute does.
  void run(const std::string& name, const std::function<void()>& prepare, const std::function<void()>& action) const {
    if (name.rfind(only, 0) != 0) return;
    for (int round = 0; round < 3; ++round) {
      prepare();
      finish_frame(counter);
      action();
      finish_frame(counter);
    }
    std::vector<double> times, repaints;
    int paints = 0;
    for (int i = 0; i < samples; ++i) {
      prepare();
      finish_frame(counter);
      const int paints_before = counter.paints();
      times.push_back(measured_frame(action, counter));
      paints += counter.paints() - paints_before;
      repaints.push_back(measured_repaint(window));
    }
    std::printf("%-34s %8.3f %8.3f %10.3f %7.1fx %7.2f\n", name.c_str(), median(times), percentile(times, 0.95),
                median(repaints), median(times) / median(repaints), static_cast<double>(paints) / samples);
  }
};

void nothing() {}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int samples = argc > 1 ? std::max(20, std::atoi(argv[1])) : 200;
  const std::string only = argc > 2 ? argv[2] : "";

  dilizi::testing::ScriptedDesktop desktop;
  DiliziApp window(desktop, 0x5eed);
  if (!dilizi::testing::show_and_expose(window)) {
    std::fprintf(stderr, "screens_bench: the window was not exposed\n");
    return 1;
  }
  PaintCounter counter(window);
  const Bench bench{window, counter, samples, only};

  std::printf("Qt platform %s, %d samples each, times in ms; yardstick: a repaint of the screen left on show\n",
              qPrintable(QApplication::platformName()), samples);
  std::printf("%-34s %8s %8s %10s %8s %7s\n", "case", "median", "p95", "repaint", "ratio", "paints");

  // A theme switch on every screen; on the game screen with a typed guess.
  const auto toggle = [&] { window.toggle_theme(); };
  const auto type_guess = [&] {
    if (QLineEdit* entry = window.guess_entry()) entry->setText(QStringLiteral("abc"));
  };
  window.show_main_screen();
  bench.run("theme switch, main screen", nothing, toggle);
  window.show_difficulty_selection();
  bench.run("theme switch, level selection", nothing, toggle);
  window.ask_lives_option("kolay");
  bench.run("theme switch, lives question", nothing, toggle);
  window.start_game(true);
  while (!window.game().hint_offered()) window.next_word();
  bench.run("theme switch, game screen", type_guess, toggle);
  window.on_hint_click();
  bench.run("theme switch, game after hint", type_guess, toggle);
  window.show_references();
  bench.run("theme switch, references", nothing, toggle);

  // Each change of screen, from the screen that leads there.
  bench.run("main -> level selection", [&] { window.show_main_screen(); },
            [&] { window.show_difficulty_selection(); });
  bench.run("level selection -> main", [&] { window.show_difficulty_selection(); },
            [&] { window.show_main_screen(); });
  bench.run("level selection -> lives question", [&] { window.show_difficulty_selection(); },
            [&] { window.ask_lives_option("orta"); });
  bench.run("lives question -> game", [&] { window.ask_lives_option("orta"); },
            [&] { window.start_game(true); });
  bench.run("game -> level selection", [&] { window.start_game(true); },
            [&] { window.show_difficulty_selection(); });
  bench.run("main -> references", [&] { window.show_main_screen(); }, [&] { window.show_references(); });
  bench.run("references -> main", [&] { window.show_references(); }, [&] { window.show_main_screen(); });

  // The same by mouse, through the window system as a player's clicks go,
  // with the pointer moved onto the button and away again.
  const auto click = [&](const QString& text) {
    if (dilizi::ColorButton* target = dilizi::testing::button(window.container(), text)) {
      dilizi::testing::click(target);
    }
  };
  bench.run("by mouse: main -> level selection", [&] { window.show_main_screen(); }, [&] { click("Oyna"); });
  bench.run("by mouse: theme switch, game screen", [&] {
        if (!window.guess_entry()) window.start_game(true);
      },
      [&] { click(window.colors().mode_btn_text); });

  // Guesses on the game screen; a fresh game whenever lives run short.
  const auto game_with_lives = [&] {
    if (!window.guess_entry() || window.game().lives() < 2 || window.game().current_pool().empty()) {
      window.ask_lives_option("kolay");
      window.start_game(true);
    }
  };
  bench.run("right guess -> next card", [&] {
        game_with_lives();
        window.guess_entry()->setText(QString::fromStdString(window.game().answer()));
      },
      [&] { window.check_guess(); });
  bench.run("wrong guess round trip", [&] {
        game_with_lives();
        window.guess_entry()->setText(QStringLiteral("yanlış"));
      },
      [&] { window.check_guess(); });
  return 0;
}
