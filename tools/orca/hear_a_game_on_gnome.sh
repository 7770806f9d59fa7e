#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays whole games of the real program with the keyboard alone under
# GNOME's own Wayland compositor, a headless gnome-shell, while Orca
# listens, and checks that Orca says every screen, dialog and card, as
# hear_a_game.sh does on X11. Keys go through mutter's remote desktop
# service, as no Wayland client may make input of its own. Needs root (the
# shell runs in a mount namespace of its own, where the host's systemd and
# system bus are hidden, since it gives up on logind otherwise) and, besides
# what hear_a_game.sh needs:
#
#   apt-get install --no-install-recommends gnome-shell mutter qt6-wayland \
#     python3-gi xwayland
#
# usage: hear_a_game_on_gnome.sh [--games N] PROGRAM [WORD_POOL_DATA]
# What Orca spoke and its whole debug log are kept as in hear_a_game.sh.

set -u
games=""
if [ "${1:-}" = "--games" ]; then
  games="--games $2"
  shift 2
fi
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
pool_data=$(readlink -f "${2:-$here/../../src/core/word_pool_data.cpp}")

. "$here/scratch_session.sh"
if [ "${IN_SESSION:-}" != 1 ]; then
  # Inside a chroot, whose root is no mount point, mounts can only be kept
  # as they are; they then still stay out of the host's own folders.
  propagation=private
  mountpoint -q / || propagation=unchanged
  in_scratch_session env XDG_CURRENT_DESKTOP=GNOME unshare --mount --propagation "$propagation" \
    dbus-run-session -- sh "$0" $games "$program" "$pool_data"
  exit $?
fi

mkdir -p /run/systemd /run/dbus
mount -t tmpfs none /run/systemd
mount -t tmpfs none /run/dbus
dbus-daemon --system --fork --print-pid=5 5>"$WORK/system-bus.pid"
gnome-shell --headless --wayland --no-x11 --wayland-display=gs-0 --virtual-monitor 1280x800 \
  >"$WORK/shell.log" 2>&1 &
shell=$!
for _ in $(seq 300); do [ -S "$XDG_RUNTIME_DIR/gs-0" ] && break; sleep 0.1; done
# Orca asks an X server for the keyboard's layout as it starts, even on
# Wayland; the program itself takes the compositor.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >"$WORK/x.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
sleep 3
export DISPLAY=":$(cat "$WORK/display")" WAYLAND_DISPLAY=gs-0 XDG_SESSION_TYPE=wayland
/usr/bin/python3 "$here/play_by_keyboard.py" $games --keys remote-desktop --leave-overview "$program" "$pool_data" \
  "$WORK/orca-debug.log"
status=$?
keep_what_orca_said
kill "$shell" "$xvfb" "$(cat "$WORK/system-bus.pid")" 2>/dev/null
wait 2>/dev/null
exit $status
