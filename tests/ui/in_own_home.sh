#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a window test with a home of its own, so that what Qt remembers for a
# user (the file dialog's recent folders, caches) is never written into the
# home of whoever runs the tests. The home is removed afterwards.
# usage: in_own_home.sh COMMAND [ARGUMENT...]
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/dilizi-test-home.XXXXXX") || exit 1
mkdir -m 700 "$home/runtime"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
  XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime "$@"
status=$?
rm -rf "$home"
exit "$status"
