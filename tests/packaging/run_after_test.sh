#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `make run` in a build folder that `make test` configured before it, as the
# README's two commands share build/: its configure sets back what the
# tests' configure cached, so that warnings stay warnings, and what it builds
# is all that `cmake --install` then puts in place.
# Usage: run_after_test.sh SOURCE_DIR JOBS
set -eu
source=$1
jobs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build

. "$(dirname "$0")/installed_files.sh"

# The targets of the last configure that compile with warnings as errors.
# The folders of targets it dropped, the tests', stay behind with their old
# flags.
werror_targets() {
  while read -r target; do
    if [ -f "$target/flags.make" ] && grep -q -e '-Werror' "$target/flags.make"; then
      echo "${target##*/}"
    fi
  done <"$build/CMakeFiles/TargetDirectories.txt"
}

# Configured as `make test` configures build/; with the generator whose
# flags this test reads, which the later configure keeps.
cmake -G "Unix Makefiles" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDILIZI_WARNINGS_AS_ERRORS=ON \
  -DDILIZI_BUILD_TESTS=ON >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the tests' configure failed"; }
[ -n "$(werror_targets)" ] || fail "the tests' configure left warnings as warnings: the check below would see nothing"

# Then configured and built by the Makefile's own recipe for `make run`, all
# but the start of the game. A make that runs this test hands down its own
# settings, which are not this make's.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source" game BUILD_DIR="$build" JOBS="$jobs" \
  >"$work/game.log" 2>&1 || { tail -n 30 "$work/game.log"; fail "make game failed"; }
still=$(werror_targets | tr "\n" " ")
[ -z "$still" ] || fail "after make run's configure, warnings are still errors in: $still"
grep -qx 'DILIZI_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "make run's configure left the tests on"

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install after make run's build failed"; }
check_layout "$work/root" usr/bin/dilizi
check_manual_page "$work/root/usr/share/man/man6/dilizi.6"
check_manual_page "$work/root/usr/share/man/tr/man6/dilizi.6"
echo "make run after make test: warnings as warnings, and everything installed"
