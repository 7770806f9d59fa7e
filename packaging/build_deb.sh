#!/bin/sh
# Builds the Debian package from a stripped install of BUILD_DIR.
# usage: build_deb.sh BUILD_DIR CONTROL OUTPUT_DIR
set -eu
build=$1
control=$2
output=$3
root=$(mktemp -d)
trap 'rm -rf "$root" "$root.manifest"' EXIT

# The staging install must not take the place of the manifest of a real one.
manifest=$build/install_manifest.txt
if [ -f "$manifest" ]; then cp -p "$manifest" "$root.manifest"; fi
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
if [ -f "$root.manifest" ]; then mv "$root.manifest" "$manifest"; else rm -f "$manifest"; fi

mkdir -m 755 "$root/DEBIAN"
# As dpkg counts it: each file by its size in KiB rounded up, each link and
# folder as one.
installed_size=$(cd "$root" && find usr \( -type f -printf '%s\n' \) -o -printf '1024\n' |
  awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
{
  sed -n '/^Description:/q;p' "$control"
  echo "Architecture: $(dpkg --print-architecture)"
  echo "Installed-Size: $installed_size"
  sed -n '/^Description:/,$p' "$control"
} >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
chmod 755 "$root"
find "$root/usr" -type d -exec chmod 755 {} +

version=$(sed -n 's/^Version: //p' "$control")
dpkg-deb --root-owner-group -Zxz --build "$root" "$output/dilizi_${version}_$(dpkg --print-architecture).deb"
