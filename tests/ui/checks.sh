# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the tests that check the real program from outside, under a
# display server of their own.

# tenths LIMIT CONDITION...: waits up to LIMIT tenths of a second for
# CONDITION.
tenths() {
  limit=$1
  shift
  waited=0
  until "$@"; do
    if [ "$waited" -ge "$limit" ]; then return 1; fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# check DESCRIPTION COMMAND...: runs COMMAND and says whether DESCRIPTION
# holds; counts what does not in $failures.
failures=0
check() {
  description=$1
  shift
  if "$@"; then
    echo "ok: $description"
  else
    echo "FAILED: $description"
    failures=$((failures + 1))
  fi
}

# skip_without TOOL...: ends the test as skipped (status 77) when a tool it
# needs is not installed.
skip_without() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}
