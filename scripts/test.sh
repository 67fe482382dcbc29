#!/usr/bin/env bash
# Fresh machine to test results: install, build the tests and the fuzz
# targets' replay (warnings as errors), run every test (the tests start
# their own private database).
#   test.sh [ctest options]              in build/
#   test.sh --sanitize [ctest options]   with ASan and UBSan, in build-sanitize/;
#                                        the first finding stops its test
# FAXORDERS_CMAKE_OPTIONS adds configure options (such as -DTEST_DB_PORT=...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
extra="-DFAXORDERS_WERROR=ON"
if [ "${1:-}" = --sanitize ]; then
  shift
  build="$root/build-sanitize"
  # Warnings are the plain build's business; this one looks for faults at run time.
  extra="-DFAXORDERS_WERROR=OFF -DFAXORDERS_SANITIZE=ON"
  supp="$root/scripts/sanitize"
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
fi
bash "$root/scripts/setup.sh"
FAXORDERS_BUILD_DIR="$build" \
FAXORDERS_CMAKE_OPTIONS="-DBUILD_TESTING=ON -DFAXORDERS_FUZZ_REPLAY=ON $extra ${FAXORDERS_CMAKE_OPTIONS:-}" \
  bash "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$@"
