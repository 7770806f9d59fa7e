# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests that start the real program on a virtual X server of
# their own. Expects $work, a scratch folder, $SERVER_LIMIT_S, and tenths
# from checks.sh.

# start_x_server: starts Xvfb and exports DISPLAY; sets server_pid. The
# server picks a free display itself and writes its number once it accepts
# connections. Without -noreset it would reset whenever its last client
# left, and refuse the program started next while it does. Fails when no
# number came; $work/server.log tells why.
start_x_server() {
  rm -f "$work/display"
  timeout "$SERVER_LIMIT_S" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/server.log" 2>&1 &
  server_pid=$!
  tenths 100 test -s "$work/display" || return 1
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}
