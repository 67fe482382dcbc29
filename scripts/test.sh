#!/usr/bin/env bash
# Fresh machine to test results: install, build, run every test (the tests
# start their own private database).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$@"
