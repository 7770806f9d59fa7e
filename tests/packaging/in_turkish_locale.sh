#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in the Turkish locale of a Turkish developer, where a range
# such as [a-z] leaves out i and [A-Z] leaves out I, so that a check which
# would see less there fails in every run, not only on their machines. Few
# systems have the locale installed: it is made with localedef, from the
# sources of Debian's locales package, in a scratch folder that is removed
# afterwards.
# usage: in_turkish_locale.sh COMMAND [ARGUMENT...]
set -u
locales=$(mktemp -d "${TMPDIR:-/tmp}/dilizi-locale.XXXXXX") || exit 1
localedef -i tr_TR -f UTF-8 "$locales/tr_TR.UTF-8" >"$locales/localedef.log" 2>&1
# localedef's status also counts warnings; what matters is that the C
# library can load what it made.
if [ "$(LOCPATH=$locales LC_ALL=tr_TR.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
  cat "$locales/localedef.log"
  echo "FAIL: the Turkish locale could not be made with localedef (are Debian's locales installed?)" >&2
  rm -rf "$locales"
  exit 1
fi
LOCPATH=$locales LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 "$@"
status=$?
rm -rf "$locales"
exit "$status"
