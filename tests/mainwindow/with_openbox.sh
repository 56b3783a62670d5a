#!/usr/bin/env bash
# Runs a command on an X display of its own, managed by openbox, as on a
# user's desktop: the server picks a free display number, openbox starts on
# it, and both end with the command, whatever its end.
set -euo pipefail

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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
if ! read -r -t 20 number <"$dir/display"; then
  echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$number"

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

"$@"
