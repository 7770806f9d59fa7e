// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main function of a window test: Qt Test's own, but with the game's
// application, so that every key and click of a test passes the input
// guard as the program's do.

#include <QTest>

#include "application.h"

#define DILIZI_TEST_MAIN(TestObject)                      \
  int main(int argc, char* argv[]) {                       \
    dilizi::Application application(argc, argv);          \
    application.setAttribute(Qt::AA_Use96Dpi, true);      \
    TestObject test;                                       \
    QTEST_SET_MAIN_SOURCE_PATH                             \
    return QTest::qExec(&test, argc, argv);                \
  }
