// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How often and how much the window paints: a new screen once per change,
// also when a press and release of a button asked for a paint of their own
// first, and a step of the pulsing title no more than its own strip.
//
// These counts rest on how Qt schedules painting, which Qt does not promise
// and may change in a new version; a failure after a Qt upgrade may be that
// and not a fault of the game. What they rely on, as Qt 6.4 and 6.8 do it:
// - A widget shown, or asked to update(), posts one update request to its
//   window, of low priority, behind the events already queued; the window
//   paints all that is dirty at that request, as one pass of paint events.
// - A widget that paints all its pixels (WA_OpaquePaintEvent) is taken out
//   of the region that its parent and the widgets below it paint.
// - Paint events carry the region being painted, and a region covers a
//   widget's own coordinates.

#include <QPaintEvent>
#include <QTest>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_desktop.h"
#include "test_main.h"
#include "window_driver.h"
#include "window_test_case.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

// Hands every event of the application to `record` while it lives.
class EventRecorder final : public QObject {
 public:
  explicit EventRecorder(std::function<void(QObject*, QEvent*)> record) : record_(std::move(record)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~EventRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    record_(watched, event);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> record_;
};

// Counts the paints that reach the middle of the window, whichever of its
// widgets is painted there: paints of the screen as a whole, not of the one
// button under the pointer. The widgets paint all of their pixels, so a
// widget under another one is not painted where that one is.
class ScreenPaintCounter {
 public:
  explicit ScreenPaintCounter(QWidget& window)
      : recorder_([this, &window](QObject* watched, QEvent* event) {
          if (event->type() != QEvent::Paint || !watched->isWidgetType()) return;
          auto* widget = static_cast<QWidget*>(watched);
          if (widget->window() != &window) return;
          const QPoint middle = widget->mapFrom(&window, window.rect().center());
          if (static_cast<QPaintEvent*>(event)->region().contains(middle)) ++count_;
        }) {}

  int count() const { return count_; }

 private:
  int count_ = 0;
  EventRecorder recorder_;
};

}  // namespace

class PaintingTest : public WindowTestCase {
  Q_OBJECT

 public:
  PaintingTest() : WindowTestCase(4242) {}

 private slots:
  void screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow_data();
  void screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow();
  void titlePulsePaintsNothingBeyondItsStrip();
};

void PaintingTest::screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow_data() {
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QString>("pressed");

  QTest::newRow("main screen to level selection") << QStringList() << "Oyna";
  QTest::newRow("main screen to references") << QStringList() << "Kaynakça";
  QTest::newRow("theme switch on the main screen") << QStringList() << "\U0001F319 Koyu Mod";
  QTest::newRow("lives question to the game") << QStringList{"Oyna", "Orta"} << "Evet";
  QTest::newRow("theme switch on the game screen") << QStringList{"Oyna", "Orta", "Hayır"} << "\U0001F319 Koyu Mod";
  QTest::newRow("game screen to level selection") << QStringList{"Oyna", "Orta", "Hayır"} << "← Çıkış";
}

void PaintingTest::screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow() {
  QFETCH(QStringList, path);
  QFETCH(QString, pressed);
  for (const QString& text : path) {
    ColorButton* next = button(app_->container(), text);
    QVERIFY2(next, qPrintable(text));
    click(next);
  }
  ColorButton* target = button(app_->container(), pressed);
  QVERIFY(target);
  const QPoint middle = target->rect().center();
  move_pointer(target, middle);
  press(target, middle);
  settle();

  ScreenPaintCounter paints(*app_);
  release(target, middle);
  settle();
  QCOMPARE(paints.count(), 1);
}

// The title pulses five times a second for as long as the main screen is
// on show: each step paints the title and its strip, and nothing beneath
// or beside them.
void PaintingTest::titlePulsePaintsNothingBeyondItsStrip() {
  settle();
  QWidget* strip = app_->title_label()->parentWidget();
  const QRect strip_in_window(strip->mapTo(app_.get(), QPoint()), strip->size());
  QList<QPair<QWidget*, QRect>> painted;
  EventRecorder recorder([&](QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(watched);
    const QRect area = static_cast<QPaintEvent*>(event)->region().boundingRect();
    painted.append({widget, QRect(widget->mapTo(app_.get(), area.topLeft()), area.size())});
  });
  for (int step = 0; step < 8; ++step) {
    painted.clear();
    app_->animate_title();
    settle();
    QVERIFY(!painted.isEmpty());
    for (const auto& [widget, area] : painted) {
      QVERIFY2(widget == strip || widget == app_->title_label(), widget->metaObject()->className());
      QVERIFY(strip_in_window.contains(area));
    }
  }
}

DILIZI_TEST_MAIN(PaintingTest)
#include "painting_test.moc"
