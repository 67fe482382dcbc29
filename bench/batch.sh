#!/usr/bin/env bash
# The morning batch on the command line: fifty waiting orders of 20 lines
# each, added to a generated database of its own (200,000 order lines unless
# told otherwise); every waiting order selected, printed, exported, confirmed.
#   bench/batch.sh [LINES] [RUNS]     (FAXORDERS_BATCH_BENCH_PORT: the server's port, default 3446)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-200000}; runs=${2:-7}
FAXORDERS_CMAKE_OPTIONS=-DFAXORDERS_BENCH=ON bash "$root/scripts/build.sh" >/dev/null
dir="$root/build/batch-db"; port=${FAXORDERS_BATCH_BENCH_PORT:-3446}
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port FAXORDERS_DB_PASSWORD=velm-bench
export FAXORDERS_CONFIG="$dir/none.ini" QT_QPA_PLATFORM=offscreen
bash "$root/scripts/db.sh" start "$dir" "$port"
: > "$FAXORDERS_CONFIG" # a configuration that sets nothing: the variables decide
have=$(bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "select count(*) from jufax where jktel not like '07000000%'")
if [ "$have" != "$lines" ]; then
  echo "Filling jufax with $lines lines ..."
  bash "$root/scripts/db.sh" sql "$dir" tavdb -e "delete from jufax"
  "$root/build/tools/faxorders-sample-data" --lines "$lines" --faxes 300 --days 365 \
    | bash "$root/scripts/db.sh" sql "$dir" tavdb
  bash "$root/scripts/db.sh" sql "$dir" tavdb -e "analyze table jufax" >/dev/null
fi
"$root/build/bench/bench_batch" "$runs"
