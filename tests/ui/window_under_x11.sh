#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on a virtual X server and checks its window from
# the outside, as the desktop sees it: the title, the fixed size of 850 x 478
# that the window manager is told through WM_NORMAL_HINTS, the main screen
# painted in the light theme, and a clean end when the window is closed the
# way a window manager's close button closes it. Also: the icon and the
# class that tie the window to its desktop entry, Qt's own command-line
# options left unread, one clear line when no display can be reached, and
# Qt's own reason when it cannot start for another.
#
# usage: window_under_x11.sh PROGRAM DESKTOP_ENTRY OUTPUT_DIR QT_VERSION
# Leaves OUTPUT_DIR/main_screen.png and the program's output. Exit status 77
# (skipped) when the X tools are not installed.

set -u

program=$1
desktop_entry=$2
output=$3
qt_version=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
skip_without Xvfb xwininfo xprop python3 timeout

# Every wait below is bounded, and each process is started under `timeout`
# too, so that nothing outlives the test even if it is killed outright.
SERVER_LIMIT_S=100
PROGRAM_LIMIT_S=30

# The window title is not ASCII: the X tools must read and print UTF-8.
export LC_ALL=C.UTF-8
TITLE="DİLİZİ"

mkdir -p "$output"
rm -f "$output/main_screen.png" "$output/program.log"
work=$(mktemp -d)
server_pid=""
program_pid=""

finish() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

. "$here/x_server.sh"
if ! start_x_server; then
  echo "FAILED: the X server did not start"
  cat "$work/server.log"
  exit 1
fi

# Built with the sanitizers, the program reports a small leak inside the
# system's D-Bus library at exit, no fault of its own: only errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

window_mapped() {
  xwininfo -name "$TITLE" >"$work/window" 2>/dev/null && grep -q "Map State: IsViewable" "$work/window"
}

# start_program LOG [ARGUMENT...]: starts the program on the platforms
# named in $platforms, in the desktop session that $session describes, and
# waits for its window; sets program_pid and window.
platforms=xcb
session=""
start_program() {
  log=$1
  shift
  env $session QT_QPA_PLATFORM=$platforms timeout "$PROGRAM_LIMIT_S" "$program" "$@" >"$log" 2>&1 &
  program_pid=$!
  if ! tenths 200 window_mapped; then
    echo "FAILED: no window titled $TITLE was shown"
    cat "$log"
    exit 1
  fi
  window=$(sed -n 's/^xwininfo: Window id: \(0x[0-9a-fA-F]*\).*/\1/p' "$work/window")
}

# close_program: closes the window as a window manager does and waits for
# the program's own end; sets status. Should it not end, its `timeout`
# stops it, and the status (124) tells.
close_program() {
  python3 "$here/x11_window.py" close "$window"
  wait "$program_pid"
  status=$?
  program_pid=""
}

TOP_BAR="0 0 850 50"

start_program "$output/program.log"
width=$(sed -n 's/^ *Width: *//p' "$work/window")
height=$(sed -n 's/^ *Height: *//p' "$work/window")
echo "window $window, $width x $height"

check "window is 850 x 478" test "$width x $height" = "850 x 478"
xprop -id "$window" _NET_WM_NAME WM_NORMAL_HINTS >"$work/properties"
check "window is titled $TITLE" grep -qF "_NET_WM_NAME(UTF8_STRING) = \"$TITLE\"" "$work/properties"
check "minimum size is 850 x 478" grep -q "program specified minimum size: 850 by 478" "$work/properties"
check "maximum size is 850 x 478" grep -q "program specified maximum size: 850 by 478" "$work/properties"

# The light background and the two main-screen buttons, "Oyna" and "Kaynakça".
check "main screen painted in the light theme" \
  python3 "$here/x11_window.py" shot "$window" "$output/main_screen.png" "$width" "$height" f4f4f9 2196f3 78909c

top_bar=$(python3 "$here/x11_window.py" digest "$window" $TOP_BAR)

# A dock matches the window to its launcher by the class, and shows the
# icon that the window carries.
xprop -id "$window" WM_CLASS _NET_WM_ICON >"$work/desktop"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
check "desktop entry names a StartupWMClass" test -n "$wm_class"
check "WM_CLASS is the desktop entry's StartupWMClass ($wm_class)" grep -qF "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" "$work/desktop"
check "window has an icon" grep -q "_NET_WM_ICON(CARDINAL) = .*Icon (" "$work/desktop"

close_program
check "program ends with status 0 when its window is closed (got $status)" test "$status" -eq 0

# The program reads no argument: Qt's -reverse would mirror the screen.
start_program "$work/reverse.log" -reverse
python3 "$here/x11_window.py" shot "$window" "$work/reverse.png" 850 478 f4f4f9 2196f3 78909c >/dev/null
check "-reverse changes nothing: the top bar is drawn as without it" \
  test "$(python3 "$here/x11_window.py" digest "$window" $TOP_BAR)" = "$top_bar"
close_program

# What Qt says on the way to a platform that starts reaches the output as
# Qt would have printed it, its category included.
platforms="nonsense;xcb"
start_program "$work/passed_over.log"
close_program
platforms=xcb
check "Qt's word on a platform it passed over is printed as Qt prints it" \
  grep -qxF 'qt.qpa.plugin: Could not find the Qt platform plugin "nonsense" in ""' "$work/passed_over.log"

# In a GNOME Wayland session with XWayland, the game asks a Qt older than
# 6.8 for X11 first: there Qt's Wayland platform cannot attach message boxes
# to the game. Qt 6.8 and later are left to try Wayland first, and here,
# with no compositor to answer, fall back to X11 and say so.
platforms=""
session="XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=no-compositor"
start_program "$work/gnome.log"
close_program
platforms=xcb
session=""
if [ "$(printf '%s\n6.8.0\n' "$qt_version" | sort -V | head -n 1)" = 6.8.0 ]; then
  check "in a GNOME Wayland session Qt $qt_version is left to try Wayland first" \
    grep -q "wl_display" "$work/gnome.log"
else
  check "in a GNOME Wayland session Qt $qt_version is sent to X11 first" test ! -s "$work/gnome.log"
fi
cat "$work/gnome.log"

# Without a display: one line that says so, and status 1 rather than an
# abort.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout "$PROGRAM_LIMIT_S" "$program" >"$work/headless.log" 2>&1
status=$?
check "without a display the program ends with status 1 (got $status)" test "$status" -eq 1
check "without a display the program says so in one line" \
  sh -c 'test "$(wc -l <"$1")" -eq 1 && grep -q "ekran" "$1"' - "$work/headless.log"
cat "$work/headless.log"

# cannot_start LOG VARIABLE=VALUE...: runs the program where Qt cannot start
# it; sets status.
cannot_start() {
  log=$1
  shift
  env "$@" timeout "$PROGRAM_LIMIT_S" "$program" >"$log" 2>&1
  status=$?
}

# gives_qt_reason LOG PLATFORM: the output is Qt's own reason, which names
# the platform it could not find, and not the line for a missing display.
gives_qt_reason() {
  grep -qF "Could not find the Qt platform plugin \"$2\"" "$1" &&
    grep -qF "no Qt platform plugin could be initialized" "$1" &&
    ! grep -qF "bağlanılabilecek bir ekran yok" "$1"
}

# A platform that does not exist is no missing display, whether a display
# is there or not.
cannot_start "$work/nonsense.log" QT_QPA_PLATFORM=nonsense
check "with an unknown platform the program ends with status 1 (got $status)" test "$status" -eq 1
check "with an unknown platform the program gives Qt's reason" gives_qt_reason "$work/nonsense.log" nonsense
cat "$work/nonsense.log"
cannot_start "$work/nonsense_headless.log" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nonsense
check "with an unknown platform and no display the program ends with status 1 (got $status)" test "$status" -eq 1
check "with an unknown platform and no display the program gives Qt's reason" \
  gives_qt_reason "$work/nonsense_headless.log" nonsense

# Without Qt's Wayland platform, asking for it is no missing display either,
# though an X display is there. With it, a Wayland socket where no
# compositor listens is a display that cannot be reached. Qt lists the
# platforms it has in its reason above.
if grep -q "^Available platform plugins are: \(.*, \)\?wayland[,.]" "$work/nonsense.log"; then
  cannot_start "$work/wayland.log" XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=no-compositor QT_QPA_PLATFORM=wayland
  check "with no Wayland compositor the program ends with status 1 (got $status)" test "$status" -eq 1
  check "with no Wayland compositor the program says so in one line" \
    sh -c 'test "$(wc -l <"$1")" -eq 1 && grep -q "ekran" "$1"' - "$work/wayland.log"
else
  cannot_start "$work/wayland.log" QT_QPA_PLATFORM=wayland
  check "without the Wayland platform the program ends with status 1 (got $status)" test "$status" -eq 1
  check "without the Wayland platform the program gives Qt's reason" gives_qt_reason "$work/wayland.log" wayland
  # In a Wayland session Qt tries Wayland first; with neither that
  # platform nor an X display, the platform it lacks is the news.
  cannot_start "$work/wayland_session.log" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland
  check "in a Wayland session without the Wayland platform or a display the program ends with status 1 (got $status)" \
    test "$status" -eq 1
  check "in a Wayland session without the Wayland platform or a display the program gives Qt's reason" \
    gives_qt_reason "$work/wayland_session.log" wayland
fi
cat "$work/wayland.log"

if [ -s "$output/program.log" ]; then
  echo "--- program output"
  cat "$output/program.log"
fi
echo "screenshot: $output/main_screen.png"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
