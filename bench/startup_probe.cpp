// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own start-up, ended at its first painted main screen: run by
// startup_bench, never by itself.

#include "dilizi_app.h"
#include "first_paint.h"
#include "start_up.h"

int main() {
  return dilizi::run_game([](dilizi::DiliziApp& window) { dilizi::bench::report_first_paint(window); });
}
