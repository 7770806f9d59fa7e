// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of startup_bench: a bare Qt Widgets window of the game's
// size with one label, ended at its first paint.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(850, 478);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("DİLİZİ")), 0, Qt::AlignCenter);
  window.show();
  dilizi::bench::report_first_paint(window);
  return QApplication::exec();
}
