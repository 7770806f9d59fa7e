#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays whole games of the real program with the keyboard alone while Orca
# listens, and checks that Orca says every screen, dialog and card: the way
# to hear the game as a blind player hears it. It needs Orca and speech
# packages that `make test` does not install, listed in `packages` beside it:
#
#   apt-get install --no-install-recommends $(cat tools/orca/packages)
#
# usage: hear_a_game.sh [--orca-late] [--games N] PROGRAM [WORD_POOL_DATA]
# With --orca-late, Orca starts only once the game is on show; N games are
# played (3 by default). Exit status 1 when anything was not heard.
# Everything runs in a scratch folder of its own: HOME and the XDG folders,
# a Turkish locale made there with localedef, speech sent to a silent ALSA
# device, one private D-Bus session with Xvfb, a window manager and the
# accessibility bus. What Orca spoke is kept as orca-speech.log, and its
# whole debug log as orca-debug.log, in $TMPDIR (or /tmp).

set -u
options=""
while :; do
  case "${1:-}" in
    --orca-late) options="$options $1"; shift ;;
    --games) options="$options $1 $2"; shift 2 ;;
    *) break ;;
  esac
done
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
pool_data=${2:-$here/../../src/core/word_pool_data.cpp}
pool_data=$(readlink -f "$pool_data")

. "$here/scratch_session.sh"
if [ "${IN_SESSION:-}" != 1 ]; then
  in_scratch_session dbus-run-session -- sh "$0" $options "$program" "$pool_data"
  exit $?
fi

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/x.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")"
openbox >"$WORK/wm.log" 2>&1 &
window_manager=$!
# Without the display, the bus launcher leaves no property on the X root
# window, through which Qt would find the bus on its own: the program
# learns of it as on Wayland, from the session bus alone.
env -u DISPLAY /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
bus_launcher=$!
sleep 1
/usr/bin/python3 "$here/play_by_keyboard.py" $options "$program" "$pool_data" "$WORK/orca-debug.log"
status=$?
keep_what_orca_said
# The bus launcher would otherwise live on, and the wait with it.
kill "$bus_launcher" "$window_manager" "$xvfb" 2>/dev/null
wait 2>/dev/null
exit $status
