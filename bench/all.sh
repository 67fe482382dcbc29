#!/usr/bin/env bash
# Every benchmark of the project on one generated database (1,000,000 order
# lines), printed as one table: figure, our value, the yardstick's value
# where there is one, and the ratio.
#   bench/all.sh [LINES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp); trap 'rm -f "$out"' EXIT
bash "$root/bench/search.sh" "${1:-1000000}" | tee -a "$out"
bash "$root/bench/window.sh" | tee -a "$out"
bash "$root/bench/remote.sh" | tee -a "$out"
bash "$root/bench/batch.sh" | tee -a "$out"
QT_QPA_PLATFORM=offscreen "$root/build/bench/bench_print" | tee -a "$out"
echo
echo "| figure | ours | yardstick | ratio |"
echo "|---|---|---|---|"
grep '^ROW' "$out" | awk -F'\t' '{ ratio = ($4 != "" && $4 + 0 > 0) ? sprintf("%.2f", $3 / $4) : ""; printf "| %s | %s | %s | %s |\n", $2, $3, $4, ratio }'
