// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QVersionNumber>

#include <optional>

// How the game fits the desktop it runs on: which of Qt's platforms it asks
// for where the player named none, and whether its windows must do without
// a maximum size. Both depend on the desktop and on the Qt in use, and this
// is the one place that tells them apart:
// - Before Qt 6.7, Qt's Wayland platform bounds the size a compositor gives
//   a window by the window's own minimum and maximum, and Weston ends the
//   connection of a program that commits another size than it was told.
// - Where Qt draws the window's frame itself (everywhere on Wayland but
//   KDE), a compositor that gives a window leaving full screen its size
//   within the maximum (mutter 48, Weston 16) has Qt 6.8 and later take
//   that size for the window with its title bar: the game comes back short
//   by the title bar's height.
// - Before Qt 6.8, Qt cannot tell GNOME that a message box is modal
//   (xdg-dialog-v1): GNOME 43 opens it away from the game.

namespace dilizi {

// What the environment says of the desktop session the game starts in.
struct DesktopSession {
  bool wayland = false;        // a Wayland session
  bool x11_reachable = false;  // an X server is there too (XWayland)
  bool gnome = false;
  bool kde = false;  // KWin frames the windows itself
  bool platform_chosen = false;  // QT_QPA_PLATFORM names one

  static DesktopSession from_environment();
};

// The platforms to ask Qt for, in order, or none where Qt's own choice is
// the better one: on GNOME before Qt 6.8, X11 through XWayland, where GNOME
// frames the game, keeps its size fixed and centres its message boxes over
// it.
std::optional<QByteArray> preferred_platform(const DesktopSession& session, const QVersionNumber& qt);

// Whether the game's windows must have no maximum size on `platform`, so
// that a maximised or full-screen state the compositor imposes is taken
// whole and left whole.
bool windows_need_no_maximum(const DesktopSession& session, const QVersionNumber& qt, const QString& platform);

}  // namespace dilizi
