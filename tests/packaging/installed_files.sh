# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the packaging tests: what an install or the package must put in
# place, checked under a root folder. The caller sets `build` to the build
# folder that the install or the package came from.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The game's id, after which its desktop entry, metainfo and icons are named.
APP_ID=io.github.dilizi.dilizi

# check_layout ROOT COMMAND: the program, its PDF beside it, the command's
# link to it, and the desktop files.
check_layout() {
  root=$1
  command=$2
  program=$root/usr/lib/dilizi/dilizi
  [ -x "$program" ] || fail "$root: no program at usr/lib/dilizi/dilizi"
  [ -f "$root/usr/lib/dilizi/kadimsoz_etimoloji_sozlukleri.pdf" ] || fail "$root: no PDF beside the program"
  head -c 5 "$root/usr/lib/dilizi/kadimsoz_etimoloji_sozlukleri.pdf" | grep -q '%PDF-' || fail "$root: the PDF is no PDF"
  [ -L "$root/$command" ] || fail "$root: $command is not a link"
  [ "$(readlink -f "$root/$command")" = "$(readlink -f "$program")" ] || fail "$root: $command does not lead to the program"
  for file in applications/$APP_ID.desktop metainfo/$APP_ID.metainfo.xml \
              icons/hicolor/scalable/apps/$APP_ID.svg; do
    [ -f "$root/usr/share/$file" ] || fail "$root: usr/share/$file missing"
  done
  for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png
    [ -f "$icon" ] || fail "$root: no PNG icon of $size px"
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
      fail "$root: the $size px icon is not $size x $size"
    # The very icons that this build drew, whose small sizes small_icon_test
    # finds crisp: the package draws them again, to the same bytes.
    cmp -s "$icon" "$build/packaging/icons/${size}x$size/apps/$APP_ID.png" ||
      fail "$root: the $size px icon is not the one the build drew"
  done
  desktop-file-validate --no-hints "$root/usr/share/applications/$APP_ID.desktop" ||
    fail "desktop entry invalid"
  grep -q '^Categories=.*Game;' "$root/usr/share/applications/$APP_ID.desktop" &&
    grep -q '^Categories=.*Education;' "$root/usr/share/applications/$APP_ID.desktop" ||
    fail "the desktop entry is not in both the Games and the Education menus"
  appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$APP_ID.metainfo.xml" >/dev/null ||
    fail "metainfo invalid"
  check_turkish_texts "$root"
}

# check_turkish_texts ROOT: every text of the desktop entry and the metainfo
# that a menu or a software centre shows has its Turkish version beside it,
# the desktop entry its own Turkish keywords rather than one mixed list.
check_turkish_texts() {
  entry=$1/usr/share/applications/$APP_ID.desktop
  for key in GenericName Comment Keywords; do
    grep -q "^$key=" "$entry" && grep -q "^$key\[tr\]=" "$entry" ||
      fail "the desktop entry lacks ${key} or ${key}[tr]"
  done
  metainfo=$1/usr/share/metainfo/$APP_ID.metainfo.xml
  for element in summary p caption; do
    english=$(grep -c "<$element>" "$metainfo" || true)
    turkish=$(grep -c "<$element xml:lang=\"tr\">" "$metainfo" || true)
    [ "$english" -eq "$turkish" ] ||
      fail "the metainfo has $english <$element> in English and $turkish in Turkish"
  done
}

# check_manual_page PAGE: man formats it without a warning.
check_manual_page() {
  [ -f "$1" ] || fail "no manual page $1"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $1: $warnings"
}
