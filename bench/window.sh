#!/usr/bin/env bash
# The main window: start to first search on the demo database, the longest
# frame gap while another session locks the order table, and list moves (to
# orders not read yet, then to orders seen) on the 1,000,000-line database
# that bench/search.sh fills. The demo database listens on FAXORDERS_DEMO_PORT
# (default 3407), the large one on FAXORDERS_BENCH_DB_PORT (default 3427).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
FAXORDERS_CMAKE_OPTIONS=-DFAXORDERS_BENCH=ON bash "$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM=offscreen
run="$root/.run"; mkdir -p "$run"
demo_port=${FAXORDERS_DEMO_PORT:-3407}
bench_port=${FAXORDERS_BENCH_DB_PORT:-3427}
bash "$root/scripts/db.sh" start "$run/demo-db" "$demo_port"
"$root/build/tools/faxorders-sample-data" | bash "$root/scripts/db.sh" sql "$run/demo-db" tavdb
settings=$(mktemp); config=$(mktemp); trap 'rm -f "$settings" "$config"' EXIT
printf '[General]\nfax_client_no="0212345678(1234),0315551234(5678)"\n' > "$settings"
echo "start to first search (demo database), 5 runs:"
for i in 1 2 3 4 5; do
  FAXORDERS_CONFIG="$config" FAXORDERS_MACHINE_SETTINGS="$settings" FAXORDERS_DB_PORT="$demo_port" \
    "$root/build/bench/bench_window" startup
done
echo "longest frame gap while another session locks the order table for 10 s (demo database):"
FAXORDERS_CONFIG="$config" FAXORDERS_MACHINE_SETTINGS="$settings" FAXORDERS_DB_PORT="$demo_port" \
  "$root/build/bench/bench_window" lockgap
dir="$root/build/bench-db"
[ -S "$dir/mysqld.sock" ] || { echo "run bench/search.sh first for the large database"; exit 0; }
nums=$(bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "select jktel from jufax where jdate >= '$(date -d '-10 day' +%Y.%m.%d)' group by jktel order by count(*) desc limit 20")
echo "row moves on 1,000,000 lines (20 numbers, 10 days):"
printf '[General]\nfax_client_no=""\n' > "$settings"
FAXORDERS_CONFIG="$config" FAXORDERS_MACHINE_SETTINGS="$settings" FAXORDERS_DB_PORT="$bench_port" FAXORDERS_DB_PASSWORD=velm-bench \
  "$root/build/bench/bench_window" moves $nums
