// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace dilizi {

class DiliziApp;

// Runs the game from start to end: the application, its icon and desktop
// name, Qt's own texts in Turkish, the window shown, the event loop until the
// window is closed. The game takes no argument, so Qt is given none of the
// command line. Where no display can be reached, it says so in one line;
// where Qt cannot start for another reason, it prints Qt's own words; either
// way it ends with status 1. `on_shown` runs once the window is shown, before
// the loop; the program passes none, and the start-up benchmark watches for
// the first paint.
int run_game(const std::function<void(DiliziApp&)>& on_shown = {});

}  // namespace dilizi
