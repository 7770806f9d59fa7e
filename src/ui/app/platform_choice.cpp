// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform_choice.h"

#include <QList>
#include <QString>

namespace dilizi {

namespace {

const QVersionNumber QT_STOPS_BOUNDING_SIZES(6, 7);
const QVersionNumber QT_TELLS_DIALOGS_MODAL(6, 8);

}  // namespace

DesktopSession DesktopSession::from_environment() {
  // XDG_CURRENT_DESKTOP is a list: "ubuntu:GNOME", "KDE".
  const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
  DesktopSession session;
  session.wayland = qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
  session.x11_reachable = !qEnvironmentVariableIsEmpty("DISPLAY");
  session.gnome = desktops.contains("GNOME");
  session.kde = desktops.contains("KDE");
  session.platform_chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  return session;
}

std::optional<QByteArray> preferred_platform(const DesktopSession& session, const QVersionNumber& qt) {
  if (session.platform_chosen || !session.wayland || !session.x11_reachable) return std::nullopt;
  // KWin centres message boxes over the game on either platform, and its
  // XWayland draws an X11 program blurred on a scaled screen: the maximise
  // buttons that Wayland gives the boxes there are the smaller price.
  // Wayland stays as the way out should XWayland fail to start.
  if (session.gnome && qt < QT_TELLS_DIALOGS_MODAL) return QByteArrayLiteral("xcb;wayland");
  return std::nullopt;
}

bool windows_need_no_maximum(const DesktopSession& session, const QVersionNumber& qt, const QString& platform) {
  if (!platform.startsWith(QLatin1String("wayland"))) return false;
  return qt < QT_STOPS_BOUNDING_SIZES || !session.kde;
}

}  // namespace dilizi
