#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a script that plays the real program through AT-SPI, as a screen
# reader's user would (atspi_game.py, atspi_heard.py,
# real_input_under_load.py): on a virtual X
# server, in a private D-Bus session of its own, with the accessibility bus
# and its registry started on demand by that session, as on a desktop. Real
# X input comes through the server's XTEST extension.
#
# usage: atspi_session.sh SCRIPT PROGRAM WORD_POOL_DATA OUTPUT_DIR
# SCRIPT is a path, or a name of this folder's; it is run as
# SCRIPT PROGRAM WORD_POOL_DATA LOG.
# Leaves OUTPUT_DIR/program.log. Exit status 77 (skipped) when no virtual X
# server can be started here; missing AT-SPI parts are a failure, since
# `make test` installs them.

set -u

if [ "${1:-}" != "--in-session" ]; then
  for tool in Xvfb xwininfo xdpyinfo dbus-run-session timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  exec dbus-run-session -- sh "$0" --in-session "$@"
fi
shift

script=$1
program=$2
pool_data=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)
case $script in
  */*) ;;
  *) script=$here/$script ;;
esac

SERVER_LIMIT_S=${SERVER_LIMIT_S:-90}
PLAY_LIMIT_S=${PLAY_LIMIT_S:-70}
export LC_ALL=C.UTF-8

# Debian's pyatspi belongs to Debian's Python, which may not be the first
# python3 on the PATH.
python=""
for candidate in python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'import pyatspi' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "FAILED: no python3 with pyatspi (Debian's python3-pyatspi)"
  exit 1
fi

mkdir -p "$output"
rm -f "$output/program.log"
work=$(mktemp -d)
server_pid=""

finish() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

. "$here/checks.sh"
. "$here/x_server.sh"
# Servers of other test runs come and go meanwhile, so a display that
# cannot be reached after all gets a second and third try.
for attempt in 1 2 3; do
  if start_x_server && xdpyinfo >/dev/null 2>&1; then
    break
  fi
  kill "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
  server_pid=""
done
if [ -z "$server_pid" ]; then
  echo "SKIP: no virtual X server could be reached"
  cat "$work/server.log"
  exit 77
fi

# The sanitizers' leak report is left out as in window_under_x11.sh: the
# system's D-Bus library keeps memory at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout "$PLAY_LIMIT_S" "$python" "$script" "$program" "$pool_data" "$output/program.log"
status=$?
if [ -s "$output/program.log" ]; then
  echo "--- program output"
  cat "$output/program.log"
fi
exit $status
