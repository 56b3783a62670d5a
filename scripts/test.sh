#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a normal build,
# then one with AddressSanitizer and UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"

JOBS="$(nproc)"
export QT_QPA_PLATFORM_PLUGIN_PATH="${QT_QPA_PLATFORM_PLUGIN_PATH:-}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$VELMORA_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$VELMORA_ROOT/tests/sanitizer/ubsan.supp"

run_suite() {
  local dir="$1"; shift
  velmora_build "$dir" "$@"
  velmora_with_display ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

echo "== sanitizer build (ASan + UBSan) =="
run_suite "$VELMORA_ROOT/build-asan" -DVELMORA_SANITIZE=ON
echo "== normal build =="
run_suite "$VELMORA_ROOT/build"
