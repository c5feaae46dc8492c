#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVG_BUILD_TESTS=OFF -DVG_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target vistagrab
exec build/release/main_window/vistagrab
