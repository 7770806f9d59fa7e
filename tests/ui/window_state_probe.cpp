// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own start-up, with the window then driven from outside, one
// command a line on standard input, as a compositor or a window manager's
// buttons would drive it:
//
//   maximized | fullscreen | normal   asks for that state of the window
//   levels                            shows the level screen, which holds
//                                     still where the main screen's title
//                                     pulses
//   grab PNG                          saves the window's content as drawn
//   grab-window PNG                   saves the whole window as drawn
//   dialog                            opens a message box over the window
//   dialog-maximized                  asks for the message box maximised
//   dialog-close                      closes it
//
// After each command, once a compositor's answer has arrived and the window
// has been painted anew, it prints "ok STATE WIDTHxHEIGHT" for the window,
// or for the message box while one is open. Ends when its input
// does. Run by window_under_wayland, never by itself.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

#include "dilizi_app.h"
#include "start_up.h"

namespace {

const char* state_name(Qt::WindowStates states) {
  if (states & Qt::WindowFullScreen) return "fullscreen";
  if (states & Qt::WindowMaximized) return "maximized";
  return "normal";
}

void apply(const std::string& command, dilizi::DiliziApp& window, QPointer<QMessageBox>& dialog) {
  if (command == "maximized") {
    window.showMaximized();
  } else if (command == "fullscreen") {
    window.showFullScreen();
  } else if (command == "normal") {
    window.showNormal();
  } else if (command == "levels") {
    window.show_difficulty_selection();
  } else if (command.rfind("grab ", 0) == 0) {
    window.container()->grab().save(QString::fromStdString(command.substr(5)));
  } else if (command.rfind("grab-window ", 0) == 0) {
    window.grab().save(QString::fromStdString(command.substr(12)));
  } else if (command == "dialog") {
    dialog = new QMessageBox(QMessageBox::Information, QStringLiteral("Tebrikler!"),
                             QStringLiteral("Doğru bildin! Kelime: elma"), QMessageBox::Ok, &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  } else if (command == "dialog-maximized" && dialog) {
    dialog->showMaximized();
  } else if (command == "dialog-close" && dialog) {
    dialog->close();
  } else {
    std::printf("unknown command %s\n", command.c_str());
    std::fflush(stdout);
    return;
  }
  // A still screen commits nothing by itself, and a compositor judges the
  // size of a surface only when it is committed: each answer follows a
  // paint, and time for the compositor to object to it.
  QTimer::singleShot(300, &window, [&window, &dialog] {
    QWidget& shown = dialog ? static_cast<QWidget&>(*dialog) : window;
    shown.repaint();
    QTimer::singleShot(300, &shown, [&shown] {
      std::printf("ok %s %dx%d\n", state_name(shown.windowState()), shown.width(), shown.height());
      std::fflush(stdout);
    });
  });
}

}  // namespace

int main() {
  return dilizi::run_game([](dilizi::DiliziApp& window) {
    auto* commands = new QSocketNotifier(0, QSocketNotifier::Read, &window);
    static QPointer<QMessageBox> dialog;
    QObject::connect(commands, &QSocketNotifier::activated, &window, [&window, commands] {
      std::string command;
      if (!std::getline(std::cin, command)) {
        commands->setEnabled(false);
        QApplication::quit();
        return;
      }
      apply(command, window, dialog);
    });
  });
}
