#!/bin/sh
# Installs the game with `cmake --install` and as a Debian package into
# temporary roots and checks what a user's system would get.
# Usage: check_install.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The program, its PDF beside it, the link in bin/, and the desktop files.
check_layout() {
  root=$1
  program=$root/usr/lib/dilizi/dilizi
  [ -x "$program" ] || fail "$root: no program at usr/lib/dilizi/dilizi"
  [ -f "$root/usr/lib/dilizi/kadimsoz_etimoloji_sozlukleri.pdf" ] || fail "$root: no PDF beside the program"
  head -c 5 "$root/usr/lib/dilizi/kadimsoz_etimoloji_sozlukleri.pdf" | grep -q '%PDF-' || fail "$root: the PDF is no PDF"
  [ -L "$root/usr/bin/dilizi" ] || fail "$root: usr/bin/dilizi is not a link"
  [ "$(readlink -f "$root/usr/bin/dilizi")" = "$(readlink -f "$program")" ] ||
    fail "$root: usr/bin/dilizi does not lead to the program"
  for file in applications/io.github.dilizi.Dilizi.desktop metainfo/io.github.dilizi.Dilizi.metainfo.xml \
              icons/hicolor/scalable/apps/io.github.dilizi.Dilizi.svg doc/dilizi/LICENSE; do
    [ -f "$root/usr/share/$file" ] || fail "$root: usr/share/$file missing"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/io.github.dilizi.Dilizi.desktop" || fail "desktop entry invalid"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.dilizi.Dilizi.metainfo.xml" >/dev/null ||
      fail "metainfo invalid"
  fi
}

cmake --install "$build" --prefix "$work/installed/usr" >/dev/null
check_layout "$work/installed"

(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/package/dilizi_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_layout "$work/unpacked"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-urw-base35 fonts-noto-color-emoji; do
  echo "$depends" | grep -q "$package" || fail "the package does not depend on $package"
done
# Every library the program links directly must come from a declared package.
for library in $(objdump -p "$work/unpacked/usr/lib/dilizi/dilizi" | awk '/NEEDED/ {print $2}'); do
  path=$(ldconfig -p | awk -v name="$library" '$1 == name {print $NF; exit}')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | cut -d: -f1 | head -n 1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | cut -d: -f1 | head -n 1)
  [ -n "$owner" ] || fail "no package owns $library"
  echo "$depends" | grep -q "$owner" || fail "$library comes from $owner, which the package does not depend on"
done
echo "install layout and Debian package: ok"
