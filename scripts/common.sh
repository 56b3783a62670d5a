# Shared by run.sh, test.sh, bench.sh, fuzz.sh and screenshot.sh: installs what
# is missing and builds into a given folder. Source it; do not run it.
set -euo pipefail

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Two small CJK fonts, so that CJK names measure real letters: one with Latin
# letters too, that a desktop can have as its own font, and one that only
# fills in CJK letters, with a taller line than the Latin font's.
VELMORA_PACKAGES=(cmake g++ make qtbase5-dev libqt5opengl5-dev qttools5-dev-tools
  libglu1-mesa-dev libgl1-mesa-dri xvfb xauth xdotool openbox x11-utils locales libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-droid-fallback qtwayland5 weston
  kwin-x11 kwin-style-breeze mutter dbus-daemon tint2 xserver-xephyr)

velmora_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The sanitizer settings of every instrumented run: stop at the first report,
# and suppress only what tests/sanitizer lists for system libraries.
velmora_sanitizer_env() {
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23"
  export LSAN_OPTIONS="suppressions=$VELMORA_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$VELMORA_ROOT/tests/sanitizer/ubsan.supp"
}

# velmora_build <build dir> [cmake options...]
velmora_build() {
  local dir="$1"; shift
  cmake -S "$VELMORA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# Runs a command with a display: the current one, or a fresh Xvfb. The tests
# run side by side on it; an X server resets when its last client leaves and
# refuses a client that connects meanwhile, so this one never resets.
velmora_with_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
  fi
}
