#pragma once

// How the self-painted widgets meet screen readers: labels are static texts
// (or links, when a press opens something), colour buttons are push buttons
// with a "Press" action, panels are groupings. Qt's accessibility bridge
// carries all of it to AT-SPI.

#include <QString>

#include <cstddef>

namespace dilizi {

// Registers the accessible faces of `Label`, `ColorButton` and `Panel` with
// Qt; the first call does it, later calls do nothing.
void install_accessibility();

// `shown` as a listener should hear it: a pictograph or arrow that opens the
// text is dropped ("🌙 Koyu Mod" is read "Koyu Mod"), an arrow between forms
// reads "sonra" (then) and a bar between facts a pause.
QString spoken_text(const QString& shown);

// What the game card tells a listener that a sighted player sees on it and
// above it: the card number, the forms on show, the lives, the level and the
// cards left. `chain` and `lives` are the spoken texts of their labels.
QString card_description(std::size_t card_number, const QString& chain, const QString& lives, const QString& level,
                         std::size_t remaining);

}  // namespace dilizi
