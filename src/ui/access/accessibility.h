// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the game's widgets meet screen readers: labels are static texts (or
// links, when a press opens something), colour buttons are push buttons
// with a "Press" action, panels are groupings, the guess entry is an
// editable text named and described by the card on show, and the game's
// window is a frame. Qt's accessibility bridge carries all of it to AT-SPI.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace dilizi {

// Registers the accessible faces above with Qt, and has each widget that
// takes the focus tell screen readers once more what it says, just before
// its focus; the first call in each application does it, later calls do
// nothing.
void install_accessibility();

// `shown` as a listener should hear it: a pictograph or arrow that opens the
// text is dropped ("🌙 Koyu Mod" is read "Koyu Mod"), an arrow between forms
// reads "sonra" (then) and a bar between facts a pause.
QString spoken_text(const QString& shown);

// What the guess entry tells a listener of its card, in the order that a
// sighted player takes it in: the forms on show (`forms`, oldest first) and
// the question for the last one, the card number, the level, the cards left
// and, while they count, the lives.
// "baş, sonra ?, Kart 45, KOLAY, kalan 99, can 10".
QString card_description(const QStringList& forms, std::size_t card_number, const QString& level,
                         std::size_t remaining, std::optional<int> lives);

}  // namespace dilizi
