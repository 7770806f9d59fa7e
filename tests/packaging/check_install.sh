#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the game with `cmake --install` into a temporary root, and builds
# the Debian source package and its binary packages as `make deb` does, from
# the upstream tarball of a commit, twice at once in two folders; then checks
# what the archive and a user's system would get:
# - the layout of both installs, the desktop entry and the metainfo valid;
# - the two upstream tarballs, source packages and binary packages byte for
#   byte the same, the second made with another umask, and deeper;
# - the package's relations, its hardening, its manual pages;
# - lintian, pedantic and with its informational tags, on the source and the
#   binaries, finds nothing that is not explained in an override.
# The commit is the sources as they are, committed in a scratch repository,
# so that what is not committed yet is checked too.
# Usage: check_install.sh SOURCE_DIR BUILD_DIR
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/installed_files.sh"

# A copy of the sources as a clone holds them: what git tracks, and what it
# would add, without the build folders.
copy_sources() {
  mkdir -p "$1"
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard | (cd "$source" && xargs -0 tar -cf - --) |
      tar -xf - -C "$1"
  else
    tar -cf - -C "$source" --exclude='./build*' --exclude='./obj-*' . | tar -xf - -C "$1"
  fi
}

copy_sources "$work/sources"
(cd "$work/sources" && git init -q && git add -A &&
  GIT_COMMITTER_DATE='1700000000 +0000' git -c user.name=dilizi -c user.email=dilizi@localhost \
    commit -q --date='1700000000 +0000' -m sources)

# The packages are built first, in the background, while the plain install
# is checked.
for folder in first second/deeper; do
  mask=022
  [ "$folder" = first ] || mask=077
  (umask "$mask" && "$work/sources/tools/build_deb.sh" "$work/$folder" >"$work/${folder%%/*}.log" 2>&1 ||
    echo "the Debian packages could not be built" >>"$work/${folder%%/*}.log") &
done

cmake --install "$build" --prefix "$work/installed/usr" >/dev/null
check_layout "$work/installed" usr/bin/dilizi
check_manual_page "$work/installed/usr/share/man/man6/dilizi.6"
check_manual_page "$work/installed/usr/share/man/tr/man6/dilizi.6"
# An uninstall from the manifest leaves no file behind, the link included.
xargs rm -f <"$build/install_manifest.txt"
leftover=$(find "$work/installed" ! -type d)
[ -z "$leftover" ] || fail "files the install manifest does not name: $leftover"

wait
for log in "$work/first.log" "$work/second.log"; do
  if grep -q "^the Debian packages could not be built" "$log"; then
    tail -n 30 "$log"
    fail "the Debian packages could not be built"
  fi
done

# Built in two folders, everything is the same bytes, the upstream tarball
# first.
for pattern in dilizi-*.tar.gz dilizi_*.orig.tar.gz dilizi_*.debian.tar.xz dilizi_*.dsc dilizi_*.deb dilizi-dbgsym_*.deb; do
  first=$(ls "$work"/first/$pattern)
  second=$(ls "$work"/second/deeper/$pattern)
  cmp "$first" "$second" || fail "$pattern built in two folders differs"
done
# The upstream tarball holds the project under dilizi-VERSION/, without the
# Debian packaging; the source package is that tarball and debian/.
tar -tzf "$work"/first/dilizi-*.tar.gz >"$work/upstream.list"
LC_ALL=C grep -v '^dilizi-[0-9][0-9.]*/' "$work/upstream.list" && fail "the upstream tarball has files outside its folder"
grep -q '^dilizi-[0-9.]*/CMakeLists.txt$' "$work/upstream.list" || fail "the upstream tarball has no CMakeLists.txt"
LC_ALL=C grep -q '^dilizi-[0-9.]*/debian/' "$work/upstream.list" && fail "the upstream tarball holds the Debian packaging"
grep -q '^Format: 3.0 (quilt)$' "$work"/first/dilizi_*.dsc || fail "the source package is not 3.0 (quilt)"

deb=$(ls "$work"/first/dilizi_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_layout "$work/unpacked" usr/games/dilizi
check_manual_page "$work/unpacked/usr/share/man/man6/dilizi.6.gz"
check_manual_page "$work/unpacked/usr/share/man/tr/man6/dilizi.6.gz"
zcat "$work/unpacked/usr/share/man/tr/man6/dilizi.6.gz" | grep -q '^\.TH DİLİZİ 6 ' ||
  fail "the Turkish manual page is not headed DİLİZİ in section 6"
# The English page is headed by the command's name in ASCII capitals, not
# by the Turkish spelling of the game's name; compared byte for byte.
zcat "$work/unpacked/usr/share/man/man6/dilizi.6.gz" | LC_ALL=C grep -q '^\.TH DILIZI 6 ' ||
  fail "the English manual page is not headed DILIZI, in ASCII, in section 6"

# The libraries come from dpkg-shlibdeps; what the program loads at run time
# is named by hand: the platform plugins, the fonts of its look, Qt's own
# Turkish texts.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-urw-base35 fonts-noto-color-emoji; do
  echo "$depends" | grep -qw "$package" || fail "the package does not depend on $package"
done
# Without Qt's Wayland platform the game runs through XWayland on a Wayland
# desktop; without xdg-utils its links cannot open.
for package in qt6-wayland xdg-utils; do
  dpkg-deb -f "$deb" Recommends | grep -qw "$package" || fail "the package does not recommend $package"
done

# Hardened as the distribution's games are: stack canaries and fortified
# library calls, and nothing of the compiler's left after stripping.
program=$work/unpacked/usr/lib/dilizi/dilizi
imports=$(objdump -T "$program")
echo "$imports" | grep -qw __stack_chk_fail || fail "the program has no stack protector"
# In the C locale [a-z] is the 26 letters; in Turkish or Azerbaijani it
# leaves out i, and __printf_chk goes unseen.
echo "$imports" | LC_ALL=C grep -q '__[a-z]*_chk\b' || fail "the program calls no fortified function"
! readelf -S "$program" | grep -q '\.comment' || fail "the packaged program keeps its .comment section"
[ -z "$(objdump -h "$program" | grep debug_info)" ] || fail "the packaged program is not stripped"

sh "$(dirname "$0")/lintian_clean.sh" "$(ls "$work"/first/dilizi_*.changes)" "$source" ||
  fail "lintian finds something that no override explains"
echo "package: source and binaries reproducible, hardened, lintian clean"
