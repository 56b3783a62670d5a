#!/usr/bin/env bash
# Runs a command on an X display of its own, as on a user's desktop: the
# server picks a free display number, with a screen of the given size or
# with two monitors side by side, a window manager manages it (openbox
# unless told otherwise, none with "none"), a desktop panel along the
# bottom edge reserves its strip when asked, and all of it ends with the
# command, whatever its end.
#   with_desktop.sh [--screen WxH] [--monitors WxH,WxH] [--manager openbox|kwin|mutter|none]
#                   [--bare] [--panel] command...
# --bare is --manager none.
set -euo pipefail

screen="1280x1024"
monitors=""
manager="openbox"
panel=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --monitors) monitors="$2"; shift 2 ;;
    --manager) manager="$2"; shift 2 ;;
    --bare) manager="none"; shift ;;
    --panel) panel="yes"; shift ;;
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

fail() {
  echo "$1" >&2
  shift
  local log
  for log in "$@"; do cat "$log" >&2 || true; done
  exit 1
}

# waits_for <tries of 50 ms> <command...>: true once the command succeeds.
waits_for() {
  local tries="$1"; shift
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# start_server <log> <command...>: starts an X server that writes its display
# number to fd 3, and exports DISPLAY for it.
start_server() {
  local log="$1" fifo number; shift
  fifo="$(mktemp -u "$dir/displayXXXX")"
  mkfifo "$fifo"
  "$@" -displayfd 3 -nolisten tcp 3>"$fifo" 2>"$log" &
  pids+=($!)
  if ! read -r -t 20 number <"$fifo"; then
    fail "$(basename "$1") did not start:" "$log"
  fi
  export DISPLAY=":$number"
}

# Two monitors that Qt sees as two screens: Xinerama heads side by side,
# shown by Xephyr on a host display large enough for both.
if [ -n "$monitors" ]; then
  IFS=',' read -r first second <<<"$monitors"
  start_server "$dir/host.log" Xvfb -screen 0 "4000x1600x24"
  start_server "$dir/xephyr.log" Xephyr +xinerama -extension RANDR -screen "$first" -screen "$second"
else
  start_server "$dir/xvfb.log" Xvfb -screen 0 "${screen}x24"
fi

# A window manager's own settings and session bus stay in this folder.
export XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A window manager is ready once it lists the windows it manages (none yet).
wm_ready() { xprop -root _NET_CLIENT_LIST | grep -q 'window id'; }
wm_ready_or_gone() { wm_ready || ! kill -0 "${pids[-1]}" 2>/dev/null; }
work_area_height() { xprop -root _NET_WORKAREA | awk -F', ' '/= / { print $4 }'; }

# The tests may ask which window manager they run under.
export VELMORA_WINDOW_MANAGER="$manager"

# start_manager: starts the window manager in the background.
start_manager() {
  case "$manager" in
    openbox) openbox --sm-disable >"$dir/wm.log" 2>&1 & ;;
    kwin)
      # Breeze draws the title bars; without compositing kwin needs no GL of its own.
      printf '[Compositing]\nEnabled=false\n\n[org.kde.kdecoration2]\nlibrary=org.kde.breeze\n' \
        >"$XDG_CONFIG_HOME/kwinrc"
      dbus-run-session -- kwin_x11 --replace >"$dir/wm.log" 2>&1 & ;;
    mutter)
      # It composites the screen: what the root window holds can lag the screen.
      export VELMORA_COMPOSITING_MANAGER=1
      dbus-run-session -- mutter --x11 --replace >"$dir/wm.log" 2>&1 & ;;
    *) fail "unknown window manager: $manager" ;;
  esac
  pids+=($!)
}

# A window manager that gave up at once (seen: mutter finding no display
# while many servers start side by side) is started once more.
if [ "$manager" != "none" ]; then
  for attempt in 1 2 3; do
    start_manager
    waits_for 400 wm_ready_or_gone
    wm_ready && break
    [ "$attempt" -eq 3 ] && fail "$manager did not start:" "$dir/wm.log"
    kill "${pids[-1]}" 2>/dev/null || true
  done
fi

# A panel 30 pixels high along the bottom edge that reserves its strip, so
# that the free area the window manager announces is smaller than the screen.
if [ -n "$panel" ]; then
  printf 'panel_items = T\npanel_size = 100%% 30\npanel_position = bottom center horizontal\n%s\n' \
    'strut_policy = follow_size' >"$dir/tint2rc"
  tint2 -c "$dir/tint2rc" >"$dir/panel.log" 2>&1 &
  pids+=($!)
  height="$(xwininfo -root | awk '/Height:/ { print $2 }')"
  work_area_reserved() { local h; h="$(work_area_height)"; [ -n "$h" ] && [ "$h" -lt "$height" ]; }
  if ! waits_for 400 work_area_reserved; then
    fail "the panel reserved no strip:" "$dir/panel.log" "$dir/wm.log"
  fi
fi

"$@"
