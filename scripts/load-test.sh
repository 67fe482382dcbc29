#!/usr/bin/env bash
# Several client processes on one server, searching, polling and confirming
# the same waiting orders at once for a bounded time. Passes when every
# waiting order was confirmed exactly once (its lines changed once in all)
# and no command failed.
#   scripts/load-test.sh [WORKERS] [ORDERS] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
workers=${1:-6}; orders=${2:-200}; seconds=${3:-60}
bash "$root/scripts/build.sh" faxorders-cli faxorders-sample-data >/dev/null
dir="$root/build/load-db"; port=3437
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port FAXORDERS_DB_PASSWORD=velm-load FAXORDERS_CONFIG="$dir/none.ini"
bash "$root/scripts/db.sh" start "$dir" $port
: > "$FAXORDERS_CONFIG" # a configuration that sets nothing: the variables decide
trap 'bash "$root/scripts/db.sh" stop "$dir"' EXIT
cli="$root/build/src/app/cli/faxorders-cli"
today=$(date +%Y.%m.%d)
faxes=(021110001 021110002 021110003 021110004)

# Today's waiting orders: three lines each, spread over the numbers.
{
  echo "delete from jufax;"
  # Accounts, so poll and search may look at the numbers (given with their password).
  echo "delete from cpan2;"
  for f in "${faxes[@]}"; do
    printf "insert into cpan2 (CCODE,CCNAME,COFAX,coman2,CEMAIL,comantel,concode) values ('%s','load','%s','1234','','091001 09:00','1');\n" "${f: -4}" "$f"
  done
  for ((i = 1; i <= orders; i++)); do
    fax=${faxes[$((i % ${#faxes[@]}))]}
    for l in 1 2 3; do
      printf "insert into jufax (jdate,jtime,jpno,jktel,jkcode,jkfcode,jdname,jqnty,jend) values ('%s','10:00','%06d','%s','00001','00001','load %d',1,'6');\n" "$today" "$i" "$fax" "$l"
    done
  done
} | bash "$root/scripts/db.sh" sql "$dir" tavdb

work=$(mktemp -d); trap 'rm -rf "$work"; bash "$root/scripts/db.sh" stop "$dir"' EXIT
worker() {
  local id=$1 log="$work/worker-$1.log" fail="$work/worker-$1.failed"
  local deadline=$((SECONDS + seconds))
  for i in $(seq 1 "$orders" | shuf); do
    ((SECONDS < deadline)) || break
    fax=${faxes[$((i % ${#faxes[@]}))]}
    jpno=$(printf '%06d' "$i")
    changed=$("$cli" confirm --fax "$fax" --shop-code 00001 --order "$jpno") || { echo "confirm $jpno" >> "$fail"; continue; }
    echo "$fax $jpno $changed" >> "$log"
    if ((i % 10 == 0)); then
      "$cli" poll --fax "${faxes[0]}(1234)" --fax "${faxes[1]}(1234)" --fax "${faxes[2]}(1234)" --fax "${faxes[3]}(1234)" >/dev/null || echo poll >> "$fail"
      "$cli" search --from "$(date +%F)" --to "$(date +%F)" --fax "$fax(1234)" >/dev/null || echo search >> "$fail"
    fi
  done
}
start=$SECONDS
for ((w = 1; w <= workers; w++)); do worker "$w" & done
wait
elapsed=$((SECONDS - start))

failures=$( (cat "$work"/*.failed 2>/dev/null || true) | wc -l)
confirms=$(cat "$work"/*.log | wc -l)
# Lines changed per order, summed over every worker: 3 means exactly once.
wrong=$(cat "$work"/*.log | awk '{ sum[$1" "$2] += $3 } END { for (k in sum) if (sum[k] != 3) print k, sum[k] }' | wc -l)
confirmed=$(cat "$work"/*.log | awk '$3 > 0 { print $1, $2 }' | sort -u | wc -l)
left=$("$cli" poll --fax "${faxes[0]}(1234)" --fax "${faxes[1]}(1234)" --fax "${faxes[2]}(1234)" --fax "${faxes[3]}(1234)" | wc -l)
echo "workers $workers, orders $orders, $confirms confirm commands in ${elapsed}s"
echo "orders confirmed: $confirmed, changed more or less than once: $wrong, still waiting: $left, failed commands: $failures"
if ((failures == 0 && wrong == 0 && confirmed == orders && left == 0)); then
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"; exit 1
fi
