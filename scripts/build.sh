#!/usr/bin/env bash
# Configures build/ and builds the targets named as arguments (every target
# when none). FAXORDERS_CMAKE_OPTIONS adds configure options, such as
# "-DFAXORDERS_BENCH=ON"; FAXORDERS_BUILD_DIR names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FAXORDERS_BUILD_DIR:-$root/build}
read -ra options <<< "${FAXORDERS_CMAKE_OPTIONS:-}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
