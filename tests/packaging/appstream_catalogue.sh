#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary root and composes the AppStream
# catalogue from it, as a distribution's archive does for software centres;
# then checks what GNOME Software or Discover would read there: the game
# under its id and its old one, under Games as well as Education, wholly in
# Turkish, with its icon cached, its screenshots those of its newest release
# and that release's notes in English and Turkish. Compose must raise
# nothing of warning or error class, and a pedantic validation of the
# metainfo must have nothing to say.
# Usage: appstream_catalogue.sh BUILD_DIR
set -eu
build=$1
. "$(dirname "$0")/installed_files.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/dilizi-appstream.XXXXXX")
trap 'rm -rf "$work"' EXIT

appstreamcli compose --help >/dev/null 2>&1 ||
  fail "appstreamcli has no compose command (Debian's appstream-compose package)"

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
metainfo=$work/root/usr/share/metainfo/$APP_ID.metainfo.xml
[ -f "$metainfo" ] || fail "the install has no usr/share/metainfo/$APP_ID.metainfo.xml"

# compose_catalogue: the catalogue in $work/data, its icons in $work/icons,
# what compose said in $work/compose.log.
compose_catalogue() {
  if ! appstreamcli compose --no-net --no-color --print-report=full --origin dilizi \
         --result-root="$work/result" --data-dir="$work/data" --icons-dir="$work/icons" \
         --hints-dir="$work/hints" "$work/root" >"$work/compose.log" 2>&1; then
    cat "$work/compose.log" >&2
    fail "appstreamcli compose failed"
  fi
  # The report's lines begin with the class of each hint, E, W, I or P,
  # whatever the locale.
  if LC_ALL=C grep -E '^ *[EW]: ' "$work/compose.log" >"$work/serious" 2>&1; then
    cat "$work/compose.log" >&2
    fail "compose raises hints of warning or error class: $(tr '\n' ' ' <"$work/serious")"
  fi
}

# check_catalogue: what a software centre reads of the game's component.
check_catalogue() {
  python3 - "$work/data/dilizi.xml.gz" "$work/icons" "$APP_ID" <<'EOF'
import gzip, os, sys
import xml.etree.ElementTree as ET

catalogue_path, icons_dir, cid = sys.argv[1:]
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
if not os.path.exists(catalogue_path):
    sys.exit("FAIL: compose wrote no catalogue (was the component rejected?)")
components = ET.parse(gzip.open(catalogue_path)).getroot().findall("component")
ours = [c for c in components if c.findtext("id") == cid]
if len(ours) != 1:
    sys.exit("FAIL: the catalogue has %d components with the id %s (ids: %s)"
             % (len(ours), cid, [c.findtext("id") for c in components]))
component = ours[0]


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def cached_icons():
    """The cached icons the catalogue names, each with a complaint or None."""
    found = []
    for icon in component.findall("icon[@type='cached']"):
        width, height = int(icon.get("width")), int(icon.get("height"))
        path = os.path.join(icons_dir, "%dx%d" % (width, height), icon.text)
        if not os.path.exists(path):
            found.append((width, "%s is named but not cached" % path))
        elif png_size(path) != (width, height):
            found.append((width, "%s is not %d x %d" % (path, width, height)))
        else:
            found.append((width, None))
    return found


def newest_release():
    releases = component.findall("releases/release")
    return releases[0] if releases else None


def release_notes_languages():
    release = newest_release()
    if release is None:
        return set()
    return {d.get(LANG, "en") for d in release.findall("description") if "".join(d.itertext()).strip()}


def screenshots_of_newest_release():
    release = newest_release()
    if release is None:
        return False
    prefix = "https://raw.githubusercontent.com/dilizi/dilizi/v%s/" % release.get("version")
    images = [image.text for image in component.findall("screenshots/screenshot/image")]
    return bool(images) and all(image.startswith(prefix) for image in images)


categories = {c.text for c in component.findall("categories/category")}
languages = {lang.text: lang.get("percentage") for lang in component.findall("languages/lang")}
icons = cached_icons()
checks = [
    ("a desktop application", component.get("type") == "desktop-application"),
    ("launched from its desktop entry",
     component.findtext("launchable[@type='desktop-id']") == cid + ".desktop"),
    ("taking the place of the id release 0.1.0 had",
     "io.github.dilizi.Dilizi" in {r.text for r in component.findall("replaces/id")}),
    ("among the Games (categories: %s)" % sorted(categories), "Game" in categories),
    ("among Education too (categories: %s)" % sorted(categories), "Education" in categories),
    ("wholly in Turkish (languages: %s)" % languages, languages == {"tr": "100"}),
    ("with a cached icon of 64 and of 128 pixels", {64, 128} <= {w for w, _ in icons}),
    ("with its screenshots at its newest release's tag", screenshots_of_newest_release()),
    ("with notes on its newest release in English and Turkish",
     {"en", "tr"} <= release_notes_languages()),
]
checks += [("with every icon it names cached (%s)" % complaint, False) for _, complaint in icons if complaint]
failures = [what for what, holds in checks if not holds]
for what in failures:
    print("FAIL: the catalogue's %s is not %s" % (cid, what), file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
}

# check_validation: the validator, pedantic, has no hint of any class.
check_validation() {
  appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$work/validate.log" 2>&1 ||
    { cat "$work/validate.log" >&2; fail "the metainfo is invalid"; }
  version=$(appstreamcli --version | LC_ALL=C sed -n 's/.* \([0-9][0-9]*\.[0-9][0-9.]*\)$/\1/p')
  case $version in
    # AppStream 0.16 (Debian 12) does not know the developer block that 1.0
    # asks for in place of developer_name; its software centres show no
    # developer, the rest is read alike.
    0.*) known='^I: [^ ]*: unknown-tag developer$' ;;
    *) known='^$' ;;
  esac
  if LC_ALL=C grep -E '^[EWIP]: ' "$work/validate.log" | LC_ALL=C grep -Ev "$known" >"$work/hints.txt"; then
    cat "$work/validate.log" >&2
    fail "appstreamcli $version validate --pedantic has hints: $(tr '\n' ' ' <"$work/hints.txt")"
  fi
}

compose_catalogue
check_catalogue
check_validation
echo "The composed catalogue reads right."
