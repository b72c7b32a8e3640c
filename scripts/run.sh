#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the executable `vesk`
# with its program folder: Database/, crystal/ and the typeset equations; no
# tests, no benchmarks) and starts it. Without a display it starts in a
# virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh vesk
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting VESK in a virtual X server (xvfb-run); it runs unseen, Ctrl+C ends it." >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/program/vesk
fi
exec build/program/vesk
