#!/usr/bin/env bash
# Installs the Debian packages for one purpose, as root:
#   bash scripts/install-deps.sh run    what building and running the program need
#   bash scripts/install-deps.sh test   that, and what the tests, the fuzzers and
#                                       the benchmarks need besides (also the
#                                       default, with no purpose named)
# Idempotent and quiet; packages already present are skipped.
set -euo pipefail

# Building and running: compilers and build tools, Qt (its X platform plugin
# comes with it, the Wayland one on its own), libcurl, libjpeg-turbo, and
# xdg-open, which opens a folder or a picture from the "Review" page.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  libcurl4-openssl-dev libjpeg62-turbo-dev
  xdg-utils
)

# The tests: GoogleTest, the benchmark library, a local HTTP server, clang
# for the fuzzers, an X server with a window manager and the X tools for the
# desktop test, and the picture tools that make test files.
test_packages=(
  libjpeg-turbo-progs
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick x11-utils openbox
  ffmpeg
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash scripts/install-deps.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
