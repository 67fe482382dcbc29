#!/usr/bin/env bash
# Bounded fuzzing runs (libFuzzer, address and undefined-behaviour sanitizers)
# of the text helpers, the CP949 layer, the SMS description parser, the
# named-parameter scanner and the workbook writer. New corpus entries go to
# fuzz/corpus/<target>; a crasher is copied to fuzz/crashers, which the
# replay tests run on every test run.
#   fuzz/run.sh [SECONDS_PER_TARGET]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo; $sudo apt-get install -y -qq clang libclang-rt-14-dev >/dev/null; }
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DFAXORDERS_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-fuzz" -j"$(nproc)" --target fuzz_text fuzz_wsdl fuzz_params fuzz_xls
status=0
for target in text wsdl params xls; do
  mkdir -p "$root/fuzz/corpus/$target" "$root/build-fuzz/artifacts/$target"
  echo "== $target ($seconds s)"
  if ! "$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
       -artifact_prefix="$root/build-fuzz/artifacts/$target/" "$root/fuzz/corpus/$target" 2>"$root/build-fuzz/$target.log"; then
    status=1
    cp "$root/build-fuzz/artifacts/$target/"* "$root/fuzz/crashers/" 2>/dev/null || true
    tail -30 "$root/build-fuzz/$target.log"
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$root/build-fuzz/$target.log" || true
done
exit $status
