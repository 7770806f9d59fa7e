// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "update_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace dilizi {

// Swallows the window's UpdateRequest events while queues_left_ is above 0, and counts it down
// with low-priority events posted to itself. hold() sets 2; the first User event leaves 1 and
// posts another; the second leaves 0 and posts the window an UpdateRequest, which eventFilter then
// lets through.
UpdateHold::UpdateHold(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

void UpdateHold::hold() {
  if (queues_left_ > 0) return;  // held already, by another screen in the same handler
  queues_left_ = 2;
  QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
}

bool UpdateHold::eventFilter(QObject* watched, QEvent* event) {
  return watched == &window_ && event->type() == QEvent::UpdateRequest && queues_left_ > 0;
}

bool UpdateHold::event(QEvent* event) {
  if (event->type() != QEvent::User) return QObject::event(event);
  if (--queues_left_ > 0) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
  } else {
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  }
  return true;
}

}  // namespace dilizi
