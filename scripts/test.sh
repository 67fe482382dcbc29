#!/usr/bin/env bash
# Fresh machine to test results: install, build the tests and the fuzz
# targets' replay, run every test (the tests start their own private database).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
FAXORDERS_CMAKE_OPTIONS="-DBUILD_TESTING=ON -DFAXORDERS_FUZZ_REPLAY=ON ${FAXORDERS_CMAKE_OPTIONS:-}" \
  bash "$root/scripts/build.sh"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$@"
