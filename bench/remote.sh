#!/usr/bin/env bash
# The client on a distant link: every figure at 0 and 40 ms round trip
# through the delaying proxy, beside the mariadb client, on a generated
# database of its own (200,000 order lines unless told otherwise).
#   bench/remote.sh [LINES] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-200000}; runs=${2:-5}
bash "$root/scripts/build.sh" >/dev/null
dir="$root/build/remote-db"; port=${FAXORDERS_REMOTE_BENCH_PORT:-3445}
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port FAXORDERS_DB_PASSWORD=velm-bench
export FAXORDERS_CONFIG="$dir/none.ini" QT_QPA_PLATFORM=offscreen
bash "$root/scripts/db.sh" start "$dir" "$port"
: > "$FAXORDERS_CONFIG" # a configuration that sets nothing: the variables decide
have=$(bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "select count(*) from jufax where jpno <> '999999'")
if [ "$have" != "$lines" ]; then
  echo "Filling jufax with $lines lines ..."
  "$root/build/tools/faxorders-sample-data" --lines "$lines" --faxes 300 --days 365 \
    | bash "$root/scripts/db.sh" sql "$dir" tavdb
  bash "$root/scripts/db.sh" sql "$dir" tavdb -e "analyze table jufax" >/dev/null
fi
"$root/build/bench/bench_remote" "$runs"
"$root/build/bench/bench_statement"
