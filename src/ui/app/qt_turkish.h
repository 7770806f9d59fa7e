// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace dilizi {

// Has Qt's own texts speak Turkish whatever the desktop's language: the
// buttons of the message boxes, the save dialog and the entry's menu from
// Qt's Turkish catalogue, the names of the save dialog's file types from
// the Turkish locale. Once per application; later calls do nothing.
void speak_turkish_in_qt();

}  // namespace dilizi
