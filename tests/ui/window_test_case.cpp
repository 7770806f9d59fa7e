// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_test_case.h"

#include <QTest>

#include "window_driver.h"

namespace dilizi::testing {

void WindowTestCase::init() {
  fail_on_qt_warnings();
  before_opening();
  if (QTest::currentTestFailed()) return;
  desktop_ = std::make_unique<ScriptedDesktop>();
  app_ = std::make_unique<DiliziApp>(*desktop_, seed_);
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
  if (desktop_) {
    // A test's dialog handler may hold on to what the test has freed.
    desktop_->on_dialog = nullptr;
    unexpected = desktop_->unexpected();
    unused_answers = desktop_->unused_answers();
  }
  app_.reset();
  desktop_.reset();
  after_closing();
  QCOMPARE(unexpected, QStringList());
  QCOMPARE(unused_answers, std::size_t{0});
}

}  // namespace dilizi::testing
