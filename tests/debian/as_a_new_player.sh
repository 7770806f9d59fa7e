#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs inside a fresh minimal Debian, as root: what a new player does with
# the README, then what a packager does (`make deb` as a user with sudo,
# lintian on the upload), the package as the distribution would install it,
# Debian's CI on it, and whole games of it played by keyboard while the
# release's own Orca listens.
# usage: as_a_new_player.sh REPOSITORY COMMIT

set -eu

repository=$1
commit=$2
export DEBIAN_FRONTEND=noninteractive

started=$(date +%s)
say_time() {
  now=$(date +%s)
  echo "=== $1: $((now - started)) s"
  started=$now
}

# A fresh system has neither git nor make, which a player needs to clone
# the game and to run the README's commands.
apt-get update -q >/dev/null
apt-get install -y -q --no-install-recommends git make ca-certificates >/dev/null
# The repository is mounted from outside, owned by whoever cloned it there;
# every user of this system clones it.
git config --system --add safe.directory "*"
git clone -q "$repository" /root/dilizi
cd /root/dilizi
git -c advice.detachedHead=false checkout -q "$commit"
say_time "git and make installed, $(git log -1 --format=%h) cloned"

make test
say_time "make test"

# A player without a display who types `make run` is told so in one line,
# the last one make prints before it reports the game's status 1.
expected="dilizi: oyun penceresi açılamadı: bağlanılabilecek bir ekran yok."
status=0
env -u DISPLAY -u WAYLAND_DISPLAY make run >/tmp/make_run.log 2>&1 || status=$?
if [ "$status" -eq 0 ] || ! grep -qxF "$expected" /tmp/make_run.log ||
  [ "$(grep -c "oyun penceresi" /tmp/make_run.log)" -ne 1 ]; then
  echo "FAILED: make run without a display ended with status $status and said:"
  tail -n 20 /tmp/make_run.log
  exit 1
fi
echo "ok: make run without a display says so in one line"
say_time "make run"

# A packager builds the source package and the binaries as a user, with
# sudo for the build dependencies, from a clone of their own.
apt-get install -y -q --no-install-recommends sudo >/dev/null
useradd --create-home packager
echo "packager ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/packager
packaged=/home/packager/dilizi
su packager -c "git clone -q '$repository' $packaged && cd $packaged &&
  git -c advice.detachedHead=false checkout -q $commit && make deb" >/tmp/make_deb.log 2>&1 || {
  tail -n 40 /tmp/make_deb.log
  echo "FAILED: make deb as a user with sudo"
  exit 1
}
for made in 'dilizi_*.dsc' 'dilizi_*.orig.tar.gz' 'dilizi_*.debian.tar.xz' 'dilizi_*.changes' "dilizi_*_$(dpkg --print-architecture).deb"; do
  [ -n "$(ls $packaged/build-deb/$made 2>/dev/null)" ] || { echo "FAILED: make deb left no $made"; exit 1; }
done
echo "ok: make deb as a user left the source package and the binaries"
say_time "make deb"

# What the archive's own check makes of the upload, source and binaries:
# every tag, pedantic and informational ones too, that no override explains.
if ! sh tests/packaging/lintian_clean.sh "$(ls $packaged/build-deb/dilizi_*.changes)" "$packaged"; then
  echo "FAILED: lintian finds the tags above in the upload"
  exit 1
fi
echo "ok: lintian --pedantic finds nothing in the source package and the binaries"
say_time "lintian"

apt-get install -y -q $packaged/build-deb/dilizi_*_$(dpkg --print-architecture).deb >/dev/null
# Games are found in /usr/games, on every user's path but root's.
PATH=$PATH:/usr/games
command -v dilizi >/dev/null || { echo "FAILED: the package installed no dilizi command"; exit 1; }

say_time "the package installed"

# Debian's CI runs the package's own tests on the installed package, as
# root, with the source package beside it: the game starts and shows its
# window on a virtual X server, and without a display says so in one line;
# its booklet is the one its source writes; it answers over AT-SPI.
apt-get install -y -q --no-install-recommends autopkgtest >/dev/null
if ! autopkgtest --output-dir /tmp/autopkgtest --summary-file /tmp/autopkgtest.summary \
    $packaged/build-deb/dilizi_*_$(dpkg --print-architecture).deb $packaged/build-deb/dilizi_*.dsc -- null \
    >/tmp/autopkgtest.log 2>&1; then
  tail -n 40 /tmp/autopkgtest.log
  echo "FAILED: autopkgtest"
  exit 1
fi
sed 's/^/autopkgtest: /' /tmp/autopkgtest.summary
say_time "autopkgtest"

# A blind player's games: the release's screen reader, installed as a
# player installs it, must say every screen, dialog and card of three games
# played by keyboard alone.
apt-get install -y -q --no-install-recommends $(cat tools/orca/packages) >/dev/null
say_time "Orca installed"
if ! sh tools/orca/hear_a_game.sh --games 3 /usr/games/dilizi >/tmp/orca_games.log 2>&1; then
  echo "FAILED: Orca did not say all of three games:"
  grep -v '^   ' /tmp/orca_games.log | tail -n 40
  exit 1
fi
grep -E '^(Orca heard|ok:)' /tmp/orca_games.log
say_time "three games heard through Orca"
