#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs the 3-D view's frame benchmark.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"
velmora_build "$VELMORA_ROOT/build-bench" -DVELMORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
velmora_with_display "$VELMORA_ROOT/build-bench/bench/view/bench_CQViewer3D" "$@"
