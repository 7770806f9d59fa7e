// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace dilizi {

// The game's application: the program's and every window test's. It puts
// two rules in force for every event and every window:
// - Each event passes the input guard before any event filter sees it,
//   since Qt's bridge to screen readers filters key events itself, holds
//   them back while it asks a screen reader whether it wants them, and hands
//   on copies later.
// - Where a Wayland compositor's word on the size of windows would
//   otherwise be bounded or undone (platform_choice.h), no window of the
//   game has a maximum size, so that it can take whatever size a
//   maximised, full-screen or tiled state gives it.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  bool windows_need_no_maximum_;
};

}  // namespace dilizi
