// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace dilizi {

// Holds back the window's painting while a new screen comes up, and lets
// it paint once, when the new widgets have been shown and laid out. Showing
// a widget posts an update of low priority for it, after any paint already
// asked for (by the pressed button, say); the window would paint the new
// screen for that request and then again for the updates. So while the
// hold is on, the window's paint requests wait, and the hold ends through
// an event of the same low priority that goes to the back of the queue
// twice: behind what the screen's build posted, and behind what delivering
// that posted in turn. Then one request paints all that has changed.
//
// painting_test shows the need: without the hold, a screen changed by a
// click is painted twice.
class UpdateHold final : public QObject {
 public:
  // Watches `window`, whose child it becomes.
  explicit UpdateHold(QWidget& window);

  // Holds the window's paint requests until the queue has been passed
  // through twice; a second call while held changes nothing.
  void hold();

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;

 private:
  QWidget& window_;
  int queues_left_ = 0;
};

}  // namespace dilizi
