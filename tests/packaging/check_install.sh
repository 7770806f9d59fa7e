#!/bin/sh
# Installs the game with `cmake --install` and as a Debian package into
# temporary roots and checks what a user's system would get; lintian judges
# the package as a distribution would.
# Usage: check_install.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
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
              icons/hicolor/scalable/apps/io.github.dilizi.Dilizi.svg doc/dilizi/copyright \
              doc/dilizi/changelog.gz man/man1/dilizi.1.gz; do
    [ -f "$root/usr/share/$file" ] || fail "$root: usr/share/$file missing"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/io.github.dilizi.Dilizi.desktop" || fail "desktop entry invalid"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.dilizi.Dilizi.metainfo.xml" ||
      fail "metainfo invalid"
  fi
}

cmake --install "$build" --prefix "$work/installed/usr" >/dev/null
check_layout "$work/installed"
# An uninstall from the manifest leaves no file behind, the link included.
xargs rm -f <"$build/install_manifest.txt"
leftover=$(find "$work/installed" ! -type d)
[ -z "$leftover" ] || fail "files the install manifest does not name: $leftover"

mkdir "$work/package"
sh "$here/../../packaging/build_deb.sh" "$build" "$build/packaging/control" "$work/package" >/dev/null
deb=$(ls "$work"/package/dilizi_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
check_layout "$work/unpacked"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-urw-base35 fonts-noto-color-emoji; do
  echo "$depends" | grep -q "$package" || fail "the package does not depend on $package"
done
# On a Wayland desktop the game runs as a Wayland client only with Qt's
# Wayland platform; without it, through XWayland.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"
# Every library the program links directly must come from a declared package.
for library in $(objdump -p "$work/unpacked/usr/lib/dilizi/dilizi" | awk '/NEEDED/ {print $2}'); do
  path=$(ldconfig -p | awk -v name="$library" '$1 == name {print $NF; exit}')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | cut -d: -f1 | head -n 1)
  [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | cut -d: -f1 | head -n 1)
  [ -n "$owner" ] || fail "no package owns $library"
  echo "$depends" | grep -q "$owner" || fail "$library comes from $owner, which the package does not depend on"
done
# Installed-Size counts the program once, not again for its link.
installed_size=$(dpkg-deb -f "$deb" Installed-Size)
unpacked_size=$(du -s -k --apparent-size "$work/unpacked/usr" | cut -f1)
[ "$installed_size" -lt $((unpacked_size + 100)) ] || fail "Installed-Size $installed_size KiB, unpacked $unpacked_size KiB"
[ -z "$(objdump -h "$work/unpacked/usr/lib/dilizi/dilizi" | grep debug_info)" ] || fail "the packaged program is not stripped"

command -v lintian >/dev/null || fail "lintian is not installed"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian finds errors or warnings in the package"; fi
echo "install layout and Debian package: ok"
