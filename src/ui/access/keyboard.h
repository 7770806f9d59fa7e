// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keys for the self-painted controls. A colour button takes no keyboard
// focus, so that typing always reaches the guess entry; its keys are
// shortcuts of the window instead, owned by the control so that they go
// away with its screen.

#include <QKeySequence>
#include <QList>
#include <QStringList>

class QWidget;

namespace dilizi {

class Label;

// Makes each of `keys`, pressed anywhere in the window while `target` is on
// show, run what a click on `target` runs.
void add_keys(Label* target, const QList<QKeySequence>& keys);

// The keys of a "←" button that leads back to an earlier screen: Escape,
// and Alt+Left as in a web browser.
inline QList<QKeySequence> back_keys() {
  return {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)};
}

// The keys of the button that leaves a game: Alt+Left only, since Escape is
// pressed by habit and no single key may throw a game away.
inline QList<QKeySequence> leave_game_keys() { return {QKeySequence(Qt::ALT | Qt::Key_Left)}; }

// The keys that `add_keys` gave `widget`; empty when it has none.
QList<QKeySequence> keys_of(const QWidget* widget);

// The keys as the game's own texts name them: "Enter", "Esc", "Ctrl+T",
// "Alt+Sol ok". Qt's own names would be the system's words, which in
// Turkish call Escape "Çıkış", the word on the game's exit button.
QStringList key_names(const QList<QKeySequence>& keys);

}  // namespace dilizi
