#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a normal one. The
# normal build's suite runs once more under a decimal-comma locale, since the
# program's C library follows the user's locale.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"

JOBS="$(nproc)"
velmora_sanitizer_env

run_suite() {
  local dir="$1"; shift
  velmora_build "$dir" "$@"
  velmora_with_display ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

# The locale that tests/CMakeLists.txt compiles into the build folder.
run_suite_in_comma_locale() {
  local dir="$1" locale="de_DE.UTF-8"
  if [ ! -f "$dir/locale/$locale/LC_NUMERIC" ]; then
    echo "The build did not compile the locale $locale (localedef, package locales)." >&2
    return 1
  fi
  velmora_with_display env LOCPATH="$dir/locale" LC_ALL="$locale" \
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

echo "== sanitizer build (ASan + UBSan) =="
run_suite "$VELMORA_ROOT/build-asan" -DVELMORA_SANITIZE=ON
echo "== normal build =="
run_suite "$VELMORA_ROOT/build"
echo "== normal build, under the decimal-comma locale de_DE.UTF-8 =="
run_suite_in_comma_locale "$VELMORA_ROOT/build"
