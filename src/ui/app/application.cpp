// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QLibraryInfo>
#include <QWidget>

#include "input_guard.h"
#include "platform_choice.h"

namespace dilizi {

namespace {

// A Wayland compositor may put any window in a maximised, full-screen or
// tiled state, whatever size hints it was given, and a maximised window
// must then be exactly the size it is told. Where Qt or the compositor
// would bound that size by the window's maximum (platform_choice.h tells
// where), the maximum goes, and the minimum stays.
void lift_maximum_size(QWidget& window) {
  if (window.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      windows_need_no_maximum_(
          windows_need_no_maximum(DesktopSession::from_environment(), QLibraryInfo::version(), platformName())) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (input_guard_drops(receiver, event)) return true;
  const bool handled = QApplication::notify(receiver, event);
  // A window sets its size constraints while it is being shown, before Qt
  // hands its surface to the compositor, and a message box sets them again
  // whenever its layout changes: right after either, the maximum goes.
  if (windows_need_no_maximum_ && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) &&
      receiver->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->isWindow()) lift_maximum_size(*widget);
  }
  return handled;
}

}  // namespace dilizi
