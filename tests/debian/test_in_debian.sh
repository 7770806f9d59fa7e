#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tries one commit as a new player and a packager on another Debian release
# would: in a fresh minimal Debian of that release, a fresh clone of the
# commit, the README's `make test`, then `make deb` as a user, lintian on the
# upload, the package installed with apt, its autopkgtest tests, and games
# of it heard through Orca (tests/debian/as_a_new_player.sh).
#
# The minimal Debian (debootstrap's minbase) is kept under $DILIZI_CACHE
# (/var/cache/dilizi by default) and made anew once it is a week old. Each
# run writes only to a throwaway layer over it, so every run starts from the
# same fresh system, and every mount lives in a mount namespace of its own,
# which the kernel takes down with the run, whatever ends it.
#
# usage: test_in_debian.sh RELEASE [COMMIT]
# RELEASE is a Debian code name (trixie); COMMIT defaults to HEAD of the
# repository this script is in. Needs root, or sudo.

set -eu

release=$1
here=$(cd "$(dirname "$0")" && pwd)
source=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$source" rev-parse "${2:-HEAD}")

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -- "$0" "$release" "$commit"
fi

cache=${DILIZI_CACHE:-/var/cache/dilizi}
mirror=${DILIZI_DEBIAN_MIRROR:-http://deb.debian.org/debian}
base=$cache/$release
# Downloaded packages are kept between runs: apt checks each against the
# release's signed index before it installs it.
packages=$cache/$release-packages
MAX_AGE_DAYS=7

# say PART SECONDS: how long each part took, for the log.
started=$(date +%s)
say_time() {
  now=$(date +%s)
  echo "=== $1: $((now - started)) s"
  started=$now
}

mkdir -p "$cache" "$packages"
exec 9>"$cache/$release.lock"
flock 9

# The minimal system is made beside the old one and put in its place only
# once it is complete, so that an interrupted debootstrap leaves nothing
# half made behind.
if [ -z "$(find "$base/.made" -mtime -$MAX_AGE_DAYS 2>/dev/null)" ]; then
  echo "=== making a minimal Debian $release in $base"
  rm -rf "$base.new"
  # A debootstrap older than the release knows it by unstable's script.
  script=/usr/share/debootstrap/scripts/$release
  [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
  debootstrap --variant=minbase "$release" "$base.new" "$mirror" "$script" >"$cache/$release-debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/$release-debootstrap.log"
    echo "FAILED: debootstrap could not make Debian $release"
    exit 1
  }
  touch "$base.new/.made"
  rm -rf "$base"
  mv "$base.new" "$base"
  say_time "debootstrap"
fi

work=$(mktemp -d /var/tmp/dilizi-$release.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/upper" "$work/overlay-work" "$work/root"

# Everything below runs in a mount namespace of its own: the layer, /proc,
# /sys, /dev and the source repository, seen read-only, are mounted there
# and vanish with it.
unshare --mount --propagation private sh -eu -s "$base" "$work" "$source" "$commit" "$packages" <<'IN_NAMESPACE'
base=$1 work=$2 source=$3 commit=$4 packages=$5
root=$work/root
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" "$root"
mount --rbind /dev "$root/dev"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mkdir -p "$root/mnt/source"
mount --bind -o ro "$source" "$root/mnt/source"
mount --bind "$packages" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine adds to Debian's, which the
# network it reaches the npm registry through may need.
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp -R /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
cp "$source/tests/debian/as_a_new_player.sh" "$root/as_a_new_player.sh"
exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  sh /as_a_new_player.sh /mnt/source "$commit"
IN_NAMESPACE
