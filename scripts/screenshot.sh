#!/usr/bin/env bash
# Builds, then starts the main window under a fresh Xvfb, opens
# examples/embryo.vlm, steps to time point 136 (about a hundred cells, their
# names still readable) and saves docs/screenshot.png.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora_install "${VELMORA_PACKAGES[@]}"
velmora_build "$VELMORA_ROOT/build"
mkdir -p "$VELMORA_ROOT/docs"
# The viewer's diagnostic lines (one per drawn outline) go to a log, not the terminal.
log="$VELMORA_ROOT/build/screenshot.log"
# A path relative to the project, so the status bar in the picture names no
# folder of the machine that made it.
cd "$VELMORA_ROOT"
if ! xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/tools/screenshot/velmora_screenshot examples/embryo.vlm 136 docs/screenshot.png 2>"$log"; then
  tail -n 5 "$log" >&2
  exit 1
fi
echo "Saved $VELMORA_ROOT/docs/screenshot.png"
