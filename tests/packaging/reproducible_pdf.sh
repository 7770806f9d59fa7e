#!/bin/sh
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
echo "reference booklet: reproducible"
