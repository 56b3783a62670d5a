#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build-fuzz and runs each of
# them for the given number of seconds (default 60), all at once. Seeds come
# from tests/data; what the fuzzer adds stays in build-fuzz/corpus, and any
# crashing input goes to build-fuzz/artifacts/<harness>/ (copy it into
# tests/data/fuzz/<reader>/ so the test suite keeps replaying it).
#   scripts/fuzz.sh [seconds]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_EACH="${1:-60}"
case "$SECONDS_EACH" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
velmora_install "${VELMORA_PACKAGES[@]}" clang libclang-rt-14-dev

OUT="$VELMORA_ROOT/build-fuzz"
DATA="$VELMORA_ROOT/tests/data"
CC=clang CXX=clang++ velmora_build "$OUT" -DVELMORA_FUZZ=ON

# seed <reader>: fills build-fuzz/seeds/<reader> afresh from tests/data.
seed() {
  local dir="$OUT/seeds/$1" f d
  rm -rf "$dir"; mkdir -p "$dir"
  case "$1" in
    roi)     for f in "$DATA"/fixtures/*/input.roi; do cp "$f" "$dir/$(basename "$(dirname "$f")").roi"; done ;;
    lineage) for f in "$DATA"/fixtures/*/input.lng; do cp "$f" "$dir/$(basename "$(dirname "$f")").lng"; done
             for d in "$DATA"/fixtures/*/; do
               [ -f "$d/input.roi" ] && [ -f "$d/input.lng" ] &&
                 { cat "$d/input.roi"; printf '\0'; cat "$d/input.lng"; } > "$dir/$(basename "$d")-pair.lng"
             done ;;
    project) cp "$DATA"/projects/*.vlm "$dir/" ;;
  esac
  cp "$DATA/fuzz/$1/"* "$dir/" 2>/dev/null || true
}

velmora_sanitizer_env

declare -A HARNESS=([roi]=fuzz_Roi [lineage]=fuzz_Lineage [project]=fuzz_Project)
pids=()
for reader in roi lineage project; do
  seed "$reader"
  exe="$OUT/tests/fuzz/${HARNESS[$reader]}"
  mkdir -p "$OUT/corpus/$reader" "$OUT/artifacts/$reader"
  echo "fuzzing $reader for ${SECONDS_EACH}s (log: $OUT/$reader.log)"
  "$exe" -dict="$VELMORA_ROOT/tests/fuzz/$reader.dict" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=20000 \
    -artifact_prefix="$OUT/artifacts/$reader/" -print_final_stats=1 \
    "$OUT/corpus/$reader" "$OUT/seeds/$reader" >"$OUT/$reader.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for reader in roi lineage project; do
  echo "== $reader: $(grep -E '^stat::number_of_executed_units' "$OUT/$reader.log" | awk '{print $2}') executions," \
       "$(ls "$OUT/artifacts/$reader" | wc -l) crashing inputs"
done
exit "$status"
