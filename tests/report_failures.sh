#!/usr/bin/env bash
# Runs a QtTest executable and, when it fails, repeats what failed at the end
# of its output: the program's diagnostic lines make a window test's log
# thousands of lines long, and a shortened log keeps only its start and end.
set -uo pipefail

result="$(mktemp)"
trap 'rm -f "$result"' EXIT
"$@" -o -,txt -o "$result,txt"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "== $(basename "$1") ended with $rc; what failed: =="
  # Each failure with its compared values, down to its location line.
  awk '/^(FAIL!|XPASS|QFATAL)/ { shown = 1; found = 1 } shown { print } /^   Loc:/ { shown = 0 }
       END { exit !found }' "$result" || tail -n 5 "$result"
fi
exit "$rc"
