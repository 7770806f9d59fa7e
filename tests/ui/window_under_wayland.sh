#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program under a headless Weston and checks it from the
# outside, as a Wayland desktop sees it: the app id that ties it to its
# desktop entry, the title and the size it asks for, a clean output, the
# main screen painted, and, whatever state the compositor puts the window
# or a dialog in (maximised, full screen, normal again), the program still
# running, its screen centred in the window and drawn pixel for pixel as at
# its own size. Its requests are read from Wayland's own log of them
# (WAYLAND_DEBUG), its pixels from Weston's screenshots.
#
# usage: window_under_wayland.sh PROBE PICTURE_CHECK DESKTOP_ENTRY OUTPUT_DIR
# PROBE is the program driven from its input (window_state_probe). Leaves
# the screenshots, the protocol log and Weston's log in OUTPUT_DIR. Exit
# status 77 (skipped) when Weston is not installed.

set -u

probe=$1
picture_check=$2
desktop_entry=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
skip_without weston weston-screenshooter timeout

SERVER_LIMIT_S=100
PROGRAM_LIMIT_S=60
export LC_ALL=C.UTF-8
TITLE="DİLİZİ"
SCREEN_W=1280
SCREEN_H=800

mkdir -p "$output"
rm -f "$output"/*.png "$output"/*.log
work=$(mktemp -d)
weston_pid=""
probe_pid=""

finish() {
  exec 4>&- 2>/dev/null
  if [ -n "$probe_pid" ]; then kill "$probe_pid" 2>/dev/null; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP


# A compositor of our own, with no GPU, seat or root: Wayland's sockets live
# in a runtime folder that only its owner may enter. Screenshots need
# --debug; the desktop shell is the one whose screenshots are not black.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export WAYLAND_DISPLAY=dilizi-test
unset DISPLAY
# Without the shell's animations, a window is drawn as it is the moment it
# is mapped, not faded in.
cat >"$work/weston.ini" <<INI
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
timeout "$SERVER_LIMIT_S" weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
  --shell=desktop-shell.so --width=$SCREEN_W --height=$SCREEN_H --idle-time=0 --debug --socket="$WAYLAND_DISPLAY" \
  >"$output/weston.log" 2>&1 &
weston_pid=$!
if ! tenths 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
  echo "FAILED: Weston did not start"
  cat "$output/weston.log"
  exit 1
fi

# Built with the sanitizers, the program reports the allocations that the
# system's Wayland library keeps until exit, no fault of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The probe reads its commands from a pipe and answers each with a line.
mkfifo "$work/commands"
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 timeout "$PROGRAM_LIMIT_S" "$probe" <"$work/commands" \
  >"$work/answers" 2>"$output/protocol.log" &
probe_pid=$!
exec 4>"$work/commands"

answers=0
# ask COMMAND: sends it and waits for the probe's answer, which it puts in
# $answer. Should the probe end instead, nothing after it can be checked:
# the test fails there, with the probe's last words.
trap '' PIPE
ask() {
  answers=$((answers + 1))
  if echo "$1" >&4 &&
    tenths 100 sh -c 'test "$(wc -l <"$1")" -ge "$2"' - "$work/answers" "$answers"; then
    answer=$(sed -n "${answers}p" "$work/answers")
    return 0
  fi
  echo "FAILED: no answer to \"$1\"; the program has ended"
  grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$output/protocol.log"
  grep -F 'error' "$output/protocol.log" | tail -3
  exit 1
}

shots=0
# shoot NAME: saves Weston's picture of the whole output as NAME.png.
shoot() {
  shots=$((shots + 1))
  mkdir "$work/shot$shots"
  (cd "$work/shot$shots" && weston-screenshooter >/dev/null 2>&1)
  mv "$work/shot$shots"/*.png "$output/$1.png"
}

running() { kill -0 "$probe_pid" 2>/dev/null; }

# The screen on show, found in a picture: sets x, y and the margins of
# background around it (left, right, above, below).
find_screen() {
  set -- $("$picture_check" find "$output/levels_content.png" "$output/$1.png")
  [ $# -eq 6 ] || return 1
  x=$1 y=$2 left=$3 right=$4 above=$5 below=$6
}

within_one() { test "$1" -ge $(($2 - 1)) && test "$1" -le $(($2 + 1)); }

# The first answer comes once the window has been shown.
ask normal
check "the window is shown at 850 x 478 ($answer)" test "$answer" = "ok normal 850x478"
shoot main_screen
check "the main screen is painted in the light theme" \
  "$picture_check" colours "$output/main_screen.png" f4f4f9 2196f3 78909c

app_id=$(basename "$desktop_entry" .desktop)
check "the app id is the desktop entry's name ($app_id)" \
  grep -qF "set_app_id(\"$app_id\")" "$output/protocol.log"
check "the title is $TITLE" grep -qF "set_title(\"$TITLE\")" "$output/protocol.log"
check "the window asks for 850 x 478 at the least" grep -qF "set_min_size(850, 478)" "$output/protocol.log"

ask levels
ask "grab $output/levels_content.png"
shoot levels_normal
fills_window() { find_screen "$1" && test "$left $right $above $below" = "0 0 0 0"; }
check "at its own size the window shows the screen as drawn, filling it" fills_window levels_normal

# Weston 13 and later put a window that goes full screen after it was shown
# in the middle of its output only as they activate it for each seat
# (desktop-shell, "Activate shell surface when client requests fullscreen"),
# and a headless Weston has no seat: there the full-screen window stays
# where the normal one was, cut off by the edge of the output. On those
# the window's own picture of itself, the output's size, stands in for the
# screenshot.
weston_centres_full_screen=yes
weston_major=$(weston --version | sed -n 's/^weston \([0-9]*\)\..*/\1/p')
if [ "${weston_major:-0}" -ge 13 ]; then weston_centres_full_screen=""; fi

# centred_in STATE: asks for the state, and checks that the program lives
# on, is in it, and shows the screen unchanged in the middle of a window
# larger than the screen.
centred_in() {
  ask "$1"
  check "$1: the program answers in that state ($answer)" sh -c 'test "${1% *}" = "ok $2"' - "$answer" "$1"
  if [ "$1" = fullscreen ]; then
    check "fullscreen: the window takes the whole output" test "$answer" = "ok fullscreen ${SCREEN_W}x$SCREEN_H"
  fi
  if [ "$1" = fullscreen ] && [ -z "$weston_centres_full_screen" ]; then
    echo "   Weston $weston_major leaves a window that goes full screen in place: the window's own picture"
    ask "grab-window $output/levels_$1.png"
  else
    shoot "levels_$1"
  fi
  if find_screen "levels_$1"; then
    echo "   at $x,$y with margins $left, $right, $above, $below"
    check "$1: the window is larger than the screen" test "$left" -gt 0 -a "$above" -gt 0
    check "$1: the screen is centred across" within_one "$left" "$right"
    check "$1: the screen is centred from top to bottom" within_one "$above" "$below"
  else
    check "$1: the screen is shown pixel for pixel" false
  fi
}

# back_to_normal: asks for the normal state and checks that the window is
# the screen's size again.
back_to_normal() {
  ask normal
  check "normal again: the window is 850 x 478 ($answer)" test "$answer" = "ok normal 850x478"
  shoot levels_normal
  check "normal again: the window shows the screen as drawn, filling it" fills_window levels_normal
}

centred_in maximized
back_to_normal
centred_in fullscreen
check "fullscreen: the screen is in the middle of the output (or of the window, at the output's size)" \
  test "$x $y" = "$(((SCREEN_W - 850) / 2)) $(((SCREEN_H - 478) / 2))"
back_to_normal

ask dialog
ask dialog-maximized
check "a maximised message box leaves the program running ($answer)" \
  sh -c 'test "${1% *}" = "ok maximized" && kill -0 "$2"' - "$answer" "$probe_pid"
shoot dialog_maximized
ask dialog-close
check "the window is there after the message box ($answer)" test "$answer" = "ok normal 850x478"

exec 4>&-
wait "$probe_pid"
status=$?
probe_pid=""
check "the program ends with status 0 when its input ends (got $status)" test "$status" -eq 0

# Wayland's log lines all begin with a time in brackets; anything else is
# the program's or Qt's complaint.
grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$output/protocol.log" >"$work/complaints"
check "the program writes nothing but the protocol log" test ! -s "$work/complaints"
cat "$work/complaints"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; the pictures and logs are in $output"
  exit 1
fi
