#!/usr/bin/env bash
# Installs what is missing, builds and starts the viewer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"
velmora_build "$VELMORA_ROOT/build"
exe="$VELMORA_ROOT/build/src/app/velmora"
if [ ! -x "$exe" ]; then
  echo "The viewer is not there yet: the program has not been built by this version." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY to an X server (or run under xvfb-run) to see the viewer." >&2
  exit 1
fi
cd "$VELMORA_ROOT/examples"
exec "$exe"
