#pragma once

#include <QIcon>

namespace dilizi {

// The game's icon in every size drawn at build time, for the window, its
// dialogs and the task switcher.
QIcon window_icon();

}  // namespace dilizi
