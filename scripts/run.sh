#!/usr/bin/env bash
# Installs what building and running need, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The program is a desktop window: without a session to show it in, stop
# before anything is installed or built.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "vistagrab needs a desktop session: run this from a terminal on the desktop (X11 or Wayland), or name its display, e.g. DISPLAY=:0 bash scripts/run.sh" >&2
  exit 1
fi
bash scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target vistagrab
exec build/release/main_window/vistagrab
