// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace dilizi::bench {

// Once `window` has been painted for the first time, prints one line,
// "first-paint <monotonic clock ns> <CPU ns> <peak memory KiB>", and ends
// the process at once, leaving nothing of the shut-down in the figures.
void report_first_paint(QWidget& window);

}  // namespace dilizi::bench
