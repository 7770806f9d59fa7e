#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the game with `cmake --install` into a temporary root, and builds
# the Debian package as the distribution does, with dpkg-buildpackage, twice
# at once in two folders; then checks what a user's system would get:
# - the layout of both installs, the desktop entry and the metainfo valid;
# - the two packages byte for byte the same;
# - the package's relations, its hardening, its manual pages;
# - lintian, pedantic and with its informational tags, finds nothing that is
#   not explained in debian/dilizi.lintian-overrides.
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

# The packages are built first, in the background, while the plain install
# is checked.
for folder in first second/deeper; do
  copy_sources "$work/$folder/dilizi"
  (cd "$work/$folder/dilizi" && dpkg-buildpackage -us -uc -b >"$work/${folder%%/*}.log" 2>&1 ||
    echo "dpkg-buildpackage failed" >>"$work/${folder%%/*}.log") &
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
  if grep -q "^dpkg-buildpackage failed" "$log"; then
    tail -n 30 "$log"
    fail "dpkg-buildpackage failed"
  fi
done

# Built in two folders, the packages are the same bytes.
for package in dilizi dilizi-dbgsym; do
  first=$(ls "$work"/first/${package}_*.deb)
  second=$(ls "$work"/second/deeper/${package}_*.deb)
  cmp "$first" "$second" || fail "$package built in two folders differs"
done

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

# lintian's own complaint about running as root is no tag.
lintian -I --pedantic --tag-display-limit 0 "$work"/first/dilizi_*.changes >"$work/lintian.log" 2>&1 || true
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then
  fail "lintian finds something that no override explains"
fi
echo "package: reproducible, hardened, lintian clean"
