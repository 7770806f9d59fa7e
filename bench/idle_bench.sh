#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the game costs at rest, its main screen's title pulsing: the CPU time
# per 10 s of wall time, under a headless Weston against a virtual X server,
# the two run in turn, pair after pair, on one machine at one time.
# usage: idle_bench.sh IDLE_PROBE [PAIRS]   (5 pairs unless told)
# Needs weston and Xvfb; prints the medians and the median of the ratios.

set -u
probe=$1
pairs=${2:-5}
SPAN_MS=10000

for tool in weston Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "idle_bench: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'kill $weston_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
printf '[shell]\nanimation=none\nstartup-animation=none\n' >"$work/weston.ini"
XDG_RUNTIME_DIR="$work/runtime" weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
  --shell=desktop-shell.so --width=1280 --height=800 --idle-time=0 --socket=idle-bench >"$work/weston.log" 2>&1 &
weston_pid=$!
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
sleep 2
[ -S "$work/runtime/idle-bench" ] && [ -s "$work/display" ] || { echo "idle_bench: a display did not start" >&2; exit 1; }

# idle PLATFORM: one run; prints "CPU_MS PAINTS" per 10 s. The figures are
# written and read in the C locale: in Turkish awk writes 1,5 for 1.5, which
# sort -n and printf then misread.
idle() {
  if [ "$1" = wayland ]; then
    set -- env XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=idle-bench QT_QPA_PLATFORM=wayland
  else
    set -- env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
  fi
  "$@" "$probe" "$SPAN_MS" | LC_ALL=C awk '$1 == "idle" { printf "%.1f %.1f\n", $2 / 1e6 * 1e10 / $3, $4 * 1e10 / $3 }'
}

: >"$work/runs"
pair=0
while [ "$pair" -lt "$pairs" ]; do
  pair=$((pair + 1))
  wayland=$(idle wayland)
  x11=$(idle xcb)
  [ -n "$wayland" ] && [ -n "$x11" ] || { echo "idle_bench: a run failed in pair $pair" >&2; exit 1; }
  echo "$wayland $x11" >>"$work/runs"
done

median() {  # median COLUMN
  LC_ALL=C sort -n -k "$1" "$work/runs" | LC_ALL=C awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio_median=$(LC_ALL=C awk '{ print $1 / $3 }' "$work/runs" | LC_ALL=C sort -n |
  LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "The main screen at rest, per 10 s of wall time, $pairs pairs"
printf '%-10s %12s %12s %8s\n' median Wayland X11 ratio
printf '%-10s %9s ms %9s ms %7.2fx\n' "CPU time" "$(median 1)" "$(median 3)" "$ratio_median"
printf '%-10s %12s %12s\n' paints "$(median 2)" "$(median 4)"
echo "(Wayland: Weston's headless pixman output; X11: Xvfb. ratio: the median of the ratios of each pair)"
