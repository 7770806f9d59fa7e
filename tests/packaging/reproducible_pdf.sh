#!/bin/sh
# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Two builds of the reference booklet from the same sources are the same
# bytes, dated by SOURCE_DATE_EPOCH.
# usage: reproducible_pdf.sh REFERENCE_PDF_TOOL
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
SOURCE_DATE_EPOCH=1700000000 "$tool" "$work/first.pdf"
sleep 1  # a clock that moved on must not show
SOURCE_DATE_EPOCH=1700000000 "$tool" "$work/second.pdf"
cmp "$work/first.pdf" "$work/second.pdf" || fail "two builds of the booklet differ"
grep -a -q "/CreationDate (D:20231114221320Z)" "$work/first.pdf" || fail "the booklet is not dated by SOURCE_DATE_EPOCH"
# Qt 6.8 and later also write a modification date and XMP dates.
dates=$(grep -a -o -e "(D:[0-9]*Z)" -e "[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]T[0-9:]*" "$work/first.pdf" | LC_ALL=C sort -u)
[ "$dates" = "$(printf '(D:20231114221320Z)\n2023-11-14T22:13:20')" ] || [ "$dates" = "(D:20231114221320Z)" ] ||
  fail "the booklet carries dates other than SOURCE_DATE_EPOCH's: $dates"
echo "reference booklet: reproducible"
