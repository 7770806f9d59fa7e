// How often the window paints a new screen: once per change, also when a
// press and release of a button asked for a paint of their own first.

#include <QPaintEvent>
#include <QTest>

#include "color_button.h"
#include "dilizi_app.h"
#include "scripted_platform.h"
#include "test_main.h"
#include "window_driver.h"

using namespace dilizi;
using namespace dilizi::testing;

namespace {

// Counts the paints of the container that reach its middle: paints of the
// screen as a whole, not of the one button under the pointer.
class ScreenPaintCounter final : public QObject {
 public:
  explicit ScreenPaintCounter(QWidget& container) : container_(container) { container.installEventFilter(this); }

  int count() const { return count_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &container_ && event->type() == QEvent::Paint &&
        static_cast<QPaintEvent*>(event)->rect().contains(container_.rect().center())) {
      ++count_;
    }
    return false;
  }

 private:
  QWidget& container_;
  int count_ = 0;
};

}  // namespace

class PaintingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow_data();
  void screenByMouseIsPaintedOnceNotAgainAfterItsNewWidgetsShow();

 private:
  std::unique_ptr<ScriptedPlatform> platform_;
  std::unique_ptr<DiliziApp> app_;
};

void PaintingTest::init() {
  fail_on_qt_warnings();
  QVERIFY(open_window(platform_, app_, 4242));
}

void PaintingTest::cleanup() { close_window(platform_, app_); }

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

  ScreenPaintCounter paints(*app_->container());
  release(target, middle);
  settle();
  QCOMPARE(paints.count(), 1);
}

DILIZI_TEST_MAIN(PaintingTest)
#include "painting_test.moc"
