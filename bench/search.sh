#!/usr/bin/env bash
# Order list search on 1,000,000 lines: the client against the mariadb
# command-line client (in clear text and with TLS), and the query plans of the
# statements that need indexes.
#   bench/search.sh [LINES]        (FAXORDERS_BENCH_DB_PORT: the server's port, default 3427)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-1000000}
bash "$root/scripts/setup.sh"
# The yardstick of the export benchmark, used only by the benchmarks.
dpkg-query -W -f='${Status}' libxlsxwriter-dev 2>/dev/null | grep -q 'install ok installed' \
  || { sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo; $sudo apt-get install -y -qq libxlsxwriter-dev >/dev/null; }
FAXORDERS_CMAKE_OPTIONS=-DFAXORDERS_BENCH=ON bash "$root/scripts/build.sh" >/dev/null
dir="$root/build/bench-db"; port=${FAXORDERS_BENCH_DB_PORT:-3427}
# The server also offers TLS, with certificates of its own, for the TLS figures.
certs="$dir-certs"
bash "$root/tests/support/make-certs.sh" "$certs"
export FAXORDERS_DB_SERVER_OPTIONS="--ssl-ca=$certs/ca.pem --ssl-cert=$certs/server.pem --ssl-key=$certs/server-key.pem"
export FAXORDERS_DB_HOST=127.0.0.1 FAXORDERS_DB_PORT=$port FAXORDERS_DB_PASSWORD=velm-bench
export FAXORDERS_CONFIG="$dir/none.ini"
bash "$root/scripts/db.sh" start "$dir" $port
have=$(bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "select count(*) from jufax")
if [ "$have" != "$lines" ]; then
  echo "Filling jufax with $lines lines ..."
  "$root/build/tools/faxorders-sample-data" --lines "$lines" --faxes 300 --days 365 \
    | bash "$root/scripts/db.sh" sql "$dir" tavdb
  bash "$root/scripts/db.sh" sql "$dir" tavdb -e "analyze table jufax" >/dev/null
fi
"$root/build/bench/bench_search" 51
echo
echo "the same with TLS (certificate and host name checked) on both sides:"
FAXORDERS_DB_HOST=localhost FAXORDERS_DB_TLS=verify FAXORDERS_DB_TLS_CA="$certs/ca.pem" \
  "$root/build/bench/bench_search" 51 | grep -v '^  table\|^plan\|^jufax'

today=$(date +%Y.%m.%d); from=$(date -d '-10 day' +%Y.%m.%d)
tel=$(bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "select jktel from jufax limit 1")
echo
echo "plans of the one-order and poll statements:"
plan() { printf '  %-13s' "$1"; bash "$root/scripts/db.sh" sql "$dir" tavdb -N -e "explain $2" | awk -F'\t' '{printf "table %s type %s key %s rows %s  ", $3, $4, $6, $9} END {print ""}'; }
plan "detail" "select * from jufax where jpno='000001' and jktel='$tel' and jkcode='00001'"
plan "poll" "select jpno, jktel from jufax where jdate = '$today' and jend = '6' and jktel = '$tel' group by jpno, jktel"
plan "confirmation" "update jufax set jend='4' where jktel='$tel' and jkcode='00001' and jpno='000001' and jend='6'"

echo
"$root/build/bench/bench_receipt"

echo
"$root/build/bench/bench_export"
