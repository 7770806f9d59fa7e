#pragma once

#include <functional>

namespace dilizi {

class DiliziApp;

// Runs the game from start to end: the application, Qt's own texts in
// Turkish, the window shown, the event loop until the window is closed.
// `on_shown` runs once the window is shown, before the loop; the program
// passes none, and the start-up benchmark watches for the first paint.
int run_game(int& argc, char* argv[], const std::function<void(DiliziApp&)>& on_shown = {});

}  // namespace dilizi
