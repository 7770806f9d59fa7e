#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running or testing DİLİZİ
# needs and that are missing; does nothing when all are there.
set -eu

missing=""
for package in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "error: these packages are missing and neither root nor sudo is available:$missing" >&2
  echo "Install them with: apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! $as_root apt-get update -q || ! $as_root apt-get install -y -q --no-install-recommends $missing; then
  echo "error: could not install:$missing" >&2
  exit 1
fi
