#!/usr/bin/env bash
# Builds, then starts the main window under a fresh Xvfb, opens
# examples/embryo.vlm, goes to its last time point and saves docs/screenshot.png.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"
velmora_build "$VELMORA_ROOT/build"
mkdir -p "$VELMORA_ROOT/docs"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$VELMORA_ROOT/build/tools/screenshot/velmora_screenshot" \
  "$VELMORA_ROOT/examples/embryo.vlm" "$VELMORA_ROOT/docs/screenshot.png"
echo "Saved $VELMORA_ROOT/docs/screenshot.png"
