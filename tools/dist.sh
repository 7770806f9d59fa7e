#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the upstream release tarball of one commit, dilizi-VERSION.tar.gz,
# with `git archive`: every file of the commit under dilizi-VERSION/, but
# what .gitattributes marks export-ignore (the Debian packaging, which
# travels in a tarball of its own). Each file is dated by the commit's time
# and owned by root, so that the same commit gives the same bytes on every
# machine, whoever makes it and whenever; GitHub's archive of the release's
# tag holds the same files.
# Prints the tarball's path.
# usage: dist.sh OUTDIR [COMMIT]    (COMMIT defaults to HEAD)
set -eu
out=$1
commit=${2:-HEAD}
repository=$(cd "$(dirname "$0")/.." && pwd)

version=$(git -C "$repository" show "$commit:CMakeLists.txt" |
  LC_ALL=C sed -n 's/^project(dilizi VERSION \([0-9][0-9.]*\) .*/\1/p')
if [ -z "$version" ]; then
  echo "dist.sh: $commit's CMakeLists.txt names no version of dilizi" >&2
  exit 1
fi

mkdir -p "$out"
tarball=$out/dilizi-$version.tar.gz
# A user's tar.umask would change the modes; gzip -n leaves out the name
# and the time of the moment of compressing.
git -C "$repository" -c tar.umask=0022 archive --format=tar --prefix="dilizi-$version/" "$commit" |
  gzip -n -9 >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
