/*
 * Opens a window on a scripted platform before each test function and tears both down afterwards.
 * Qt Test calls cleanup even when init has failed, so the platform may be null there.
 */
#include "window_test_case.h"

#include <QTest>

#include "window_driver.h"

namespace dilizi::testing {

void WindowTestCase::init() {
  fail_on_qt_warnings();
  before_opening();
  if (QTest::currentTestFailed()) return;
  platform_ = std::make_unique<ScriptedPlatform>();
  app_ = std::make_unique<DiliziApp>(*platform_, seed_);
  QVERIFY(show_and_expose(*app_));
  move_pointer_away(app_.get());
  if (activation_ == Activation::active) {
    app_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app_.get()));
  }
  after_opening();
}

void WindowTestCase::cleanup() {
  QStringList unexpected;
  std::size_t unused_answers = 0;
  if (platform_) {
    // A test's dialog handler may hold on to what the test has freed.
    platform_->on_dialog = nullptr;
    unexpected = platform_->unexpected();
    unused_answers = platform_->unused_answers();
  }
  // The window was built on the platform, so it goes first.
  app_.reset();
  platform_.reset();
  after_closing();
  // Compared last: a failing QCOMPARE returns at once and would skip the teardown.
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(unused_answers, std::size_t{0});
}

}  // namespace dilizi::testing
