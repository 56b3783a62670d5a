#!/usr/bin/env bash
# Runs a command on an X display of its own, as on a user's desktop: the
# server picks a free display number, with a screen of the given size,
# openbox manages it unless told "bare", and both end with the command,
# whatever its end.
#   with_desktop.sh [--screen WxH] [--bare] command...
set -euo pipefail

screen="1280x1024"
manager="openbox"
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --bare) manager=""; shift ;;
    *) break ;;
  esac
done

dir="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
if ! read -r -t 20 number <"$dir/display"; then
  echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$number"

if [ -n "$manager" ]; then
  # openbox runs the startup command once it manages the screen.
  openbox --sm-disable --startup "touch $dir/ready" 2>"$dir/openbox.log" &
  pids+=($!)
  for _ in $(seq 200); do
    [ -e "$dir/ready" ] && break
    sleep 0.05
  done
  if [ ! -e "$dir/ready" ]; then
    echo "openbox did not start:" >&2; cat "$dir/openbox.log" >&2; exit 1
  fi
fi

"$@"
