#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs them; extra
# arguments go to Google Benchmark (e.g. --benchmark_filter=Roi).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"
velmora_build "$VELMORA_ROOT/build-bench" -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
for b in "$VELMORA_ROOT"/build-bench/bench/*/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  velmora_with_display "$b" "$@"
done
