#!/bin/sh
# Starts the real program on a virtual X server and checks its window from
# the outside, as the desktop sees it: the title, the fixed size of 850 x 478
# that the window manager is told through WM_NORMAL_HINTS, the main screen
# painted in the light theme, and a clean end when the window is closed the
# way a window manager's close button closes it.
#
# usage: window_under_x11.sh PROGRAM OUTPUT_DIR
# Leaves OUTPUT_DIR/main_screen.png and the program's output. Exit status 77
# (skipped) when the X tools are not installed.

set -u

program=$1
output=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xwininfo xprop python3 timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

# Every wait below is bounded, and each process is started under `timeout`
# too, so that nothing outlives the test even if it is killed outright.
SERVER_LIMIT_S=40
PROGRAM_LIMIT_S=30

# The window title is not ASCII: the X tools must read and print UTF-8.
export LC_ALL=C.UTF-8
TITLE="DİLİZİ"

mkdir -p "$output"
rm -f "$output/main_screen.png" "$output/program.log"
work=$(mktemp -d)
server_pid=""
program_pid=""
failures=0

finish() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

check() {  # check DESCRIPTION COMMAND...
  description=$1
  shift
  if "$@"; then
    echo "ok: $description"
  else
    echo "FAILED: $description"
    failures=$((failures + 1))
  fi
}

# tenths WHAT CONDITION...: waits up to WHAT tenths of a second for CONDITION.
tenths() {
  limit=$1
  shift
  waited=0
  until "$@"; do
    if [ "$waited" -ge "$limit" ]; then return 1; fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The server picks a free display itself and writes its number once it
# accepts connections.
timeout "$SERVER_LIMIT_S" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" \
  >"$work/server.log" 2>&1 &
server_pid=$!
if ! tenths 100 test -s "$work/display"; then
  echo "FAILED: the X server did not start"
  cat "$work/server.log"
  exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Built with the sanitizers, the program reports a small leak inside the
# system's D-Bus library at exit, no fault of its own: only errors count.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" QT_QPA_PLATFORM=xcb \
  timeout "$PROGRAM_LIMIT_S" "$program" >"$output/program.log" 2>&1 &
program_pid=$!

window_mapped() {
  xwininfo -name "$TITLE" >"$work/window" 2>/dev/null && grep -q "Map State: IsViewable" "$work/window"
}
if ! tenths 200 window_mapped; then
  echo "FAILED: no window titled $TITLE was shown"
  cat "$output/program.log"
  exit 1
fi
window=$(sed -n 's/^xwininfo: Window id: \(0x[0-9a-fA-F]*\).*/\1/p' "$work/window")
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

# A close request, then the program's own end. Should it not end, its
# `timeout` stops it, and the status (124) tells.
python3 "$here/x11_window.py" close "$window"
wait "$program_pid"
status=$?
program_pid=""
check "program ends with status 0 when its window is closed (got $status)" test "$status" -eq 0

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
