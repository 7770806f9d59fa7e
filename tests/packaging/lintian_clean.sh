#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs lintian on an upload (a .changes: the source and the binaries) with
# every tag shown, pedantic and informational ones too, and fails with the
# tags that no override explains. lintian's own complaint about running as
# root is no tag. A lintian older than the Policy the package follows says
# so, and only that: Debian 12's knows 4.6.2. That tag is let pass there
# alone; every newer lintian, which knows the package's Policy, is held to
# everything.
# usage: lintian_clean.sh CHANGES SOURCE_DIR
set -eu
changes=$1
source=$2
policy=$(LC_ALL=C sed -n 's/^Standards-Version: *//p' "$source/debian/control")

tags=$(lintian -I --pedantic --tag-display-limit 0 "$changes" 2>&1 | LC_ALL=C grep -E '^[EWIPX]: ' |
  while read -r line; do
    case $line in
      "W: dilizi source: newer-standards-version $policy (current is "*")")
        known=${line##*current is }
        known=${known%)}
        dpkg --compare-versions "$known" lt "$policy" && continue ;;
    esac
    echo "$line"
  done)
if [ -n "$tags" ]; then
  echo "$tags"
  echo "FAIL: lintian finds in $changes what no override explains" >&2
  exit 1
fi
