#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source package of one commit and the binary packages
# from it, as the distribution builds them from an upstream release: the
# tarball of dist.sh becomes the .orig.tar.gz, the commit's debian/ folder
# goes over its unpacked tree, and dpkg-buildpackage builds both. Left in
# OUTDIR: the .dsc with its two tarballs, the .debs, the .buildinfo and the
# .changes. The unpacked tree is removed once the build succeeds.
# usage: build_deb.sh OUTDIR [COMMIT]    (COMMIT defaults to HEAD)
set -eu
out=$(mkdir -p "$1" && cd "$1" && pwd)
commit=${2:-HEAD}
repository=$(cd "$(dirname "$0")/.." && pwd)

upstream=$("$repository/tools/dist.sh" "$out" "$commit")
version=${upstream##*/dilizi-}
version=${version%.tar.gz}
cp "$upstream" "$out/dilizi_$version.orig.tar.gz"

tree=$out/dilizi-$version
rm -rf "$tree"
tar -xzf "$out/dilizi_$version.orig.tar.gz" -C "$out"
# The tree of debian/ alone: its own attributes, none, apply to it.
git -C "$repository" -c tar.umask=0022 archive --format=tar --prefix=debian/ "$commit:debian" | tar -xf - -C "$tree"

(cd "$tree" && dpkg-buildpackage -us -uc)
rm -rf "$tree"
