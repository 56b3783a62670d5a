#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a normal one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"

JOBS="$(nproc)"
velmora_sanitizer_env

run_suite() {
  local dir="$1"; shift
  velmora_build "$dir" "$@"
  velmora_with_display ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

echo "== sanitizer build (ASan + UBSan) =="
run_suite "$VELMORA_ROOT/build-asan" -DVELMORA_SANITIZE=ON
echo "== normal build =="
run_suite "$VELMORA_ROOT/build"
