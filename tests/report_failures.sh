#!/usr/bin/env bash
# Runs a QtTest executable and shows QtTest's own log, with its failures
# repeated at the end. The program writes a diagnostic line per cell to
# standard error, which makes a window test's output thousands of lines long,
# and a shortened log keeps only its start and end, so it would lose the
# failure. The program's own output therefore goes to a file, and is shown
# only when the test fails: a sanitizer's report whole, else its last lines.
set -uo pipefail

result="$(mktemp)"
program_output="$(mktemp)"
trap 'rm -f "$result" "$program_output"' EXIT
"$@" -o "$result,txt" > "$program_output" 2>&1
rc=$?
cat "$result"
if [ "$rc" -ne 0 ]; then
  echo "== $(basename "$1") ended with $rc; what failed: =="
  # Each failure with its compared values, down to its location line.
  awk '/^(FAIL!|XPASS|QFATAL)/ { shown = 1; found = 1 } shown { print } /^   Loc:/ { shown = 0 }
       END { exit !found }' "$result" || tail -n 5 "$result"
  echo "== the program's own output, of $(wc -l < "$program_output") lines: =="
  awk '/^==[0-9]+==(ERROR|WARNING)|runtime error:/ { found = 1 } found { print }
       END { exit !found }' "$program_output" || tail -n 10 "$program_output"
fi
exit "$rc"
